// The query writer's entries, and its way along the text.
#include "sql/statement/query_writer.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"
#include "foundation/values/typed_value.h"
#include "ov/table_description.h"
#include "sql/statement/sql_joining.h"

namespace ov {

CQueryWriter::CQueryWriter(CSqlStatement& statement, CQueryDescription& query, CErrorContext* errors)
    : m_statement(statement),
      m_connection(statement.GetConnection()),
      m_query(query),
      m_host(query.HostQuery()),
      m_errors(errors),
      m_text(query.pszGetSqlText()) {
    // The host's list is copied, so sorting leaves it as it was. CopyUpTo walks the references
    // once from front to back and relies on their order.
    if (const SqlReferenceList* list = m_host.pGetEmbeddedReferences(); list && list->count > 0)
        m_references.assign(list->entries, list->entries + list->count);
    std::sort(m_references.begin(), m_references.end(),
              [](const SqlReference& a, const SqlReference& b) { return a.start < b.start; });
}

void CQueryWriter::CopyQuery(bool keepOrder) {
    // Must be asked before anything is written, because the answer depends on whether the
    // statement is still empty.
    size_t end = nEndOfQuery();
    const std::vector<SqlToken> tokens = ScanOutermost(m_text, m_connection.GetLexicon());
    if (!keepOrder && bStartsWithPhrase(tokens, u"SELECT")) {
        // The last token's end leaves out a trailing comment. ORDER BY is sought among the
        // outermost tokens, so one inside a subquery is not cut off.
        end = tokens.back().nEnd();
        // With a row limit after it, the order decides which rows there are, and must stay.
        const size_t order = nFindPhrase(tokens, {u"ORDER BY"});
        if (order != kNotFound &&
            nFindPhrase(tokens, {u"LIMIT", u"OFFSET", u"FETCH"}, tokens[order].start) == kNotFound)
            end = tokens[order].start;
    }
    CopyUpTo(end);
}

// Gives the place in the source text where the part after the order begins, or nothing when the
// query was copied to its end. In that first case only the condition and the extra columns are
// passed on.
std::optional<size_t> CQueryWriter::WriteQuery(const Additions& additions) {
    const bool isSelect =
        m_query.eGetKind() == QueryKind::Select || m_query.eGetKind() == QueryKind::CompoundSelect;
    if (additions.keepOrder || !isSelect) {
        // Taken before WriteClauses, which may write into the statement and so change what
        // nEndOfQuery answers.
        const size_t end = nEndOfQuery();
        WriteClauses({additions.condition, additions.extraColumns});
        CopyUpTo(end);
        return std::nullopt;
    }
    WriteClauses(additions);
    // The search starts at m_position, so that clauses already passed are not found again.
    CopyUpTo(nFindClause({u"ORDER BY", u"LIMIT", u"FOR UPDATE", u"FOR SHARE"}, m_position));
    return m_host.nGetOrderByStart() > 0 ? nOrderByEnd() : m_position;
}

// Asked before writing. Inside another statement, a final semicolon or comment would end that one too.
size_t CQueryWriter::nEndOfQuery() const {
    return m_statement.bIsEmpty() ? m_text.size() : nFindClause({}, 0);
}

void CQueryWriter::WriteOrderAlone(SortDirections directions) {
    if (m_host.nGetOrderByStart() <= 0)
        return;
    SkipTo(nClamp(m_host.nGetOrderByStart()));
    Write(u" ");
    WriteOrderBy(directions);
}

// Leaves out whatever lies between the current position and `start`, and ends at the last token.
void CQueryWriter::WriteTail(size_t start) {
    SkipTo(start);
    CopyUpTo(nFindClause({}, start));
}

// Without a WHERE the condition is 1=1, which is true for every row, so the caller gets a valid
// condition in either case.
void CQueryWriter::WriteFilterCondition() {
    ISqlNode* const tree = m_query.pGetWhereTree();
    if (!tree) {
        Write(u"1=1");
        return;
    }
    m_filtered = m_query.pGetLayout();
    WriteOutOfPlace(*tree, {Clause::Where});
}

size_t CQueryWriter::nClamp(int64_t position) const {
    return static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(m_text.size())));
}

// The host's span includes its last character, and a Range ends one past it: 4 to 7 becomes 4 to
// 8. Widening to 64 bits keeps the added 1 from overflowing, and a span that ends before its start
// becomes an empty range.
CQueryWriter::Range CQueryWriter::ToRange(const SqlSpan& span) const {
    const size_t start = nClamp(span.start);
    return {start, std::max(start, nClamp(int64_t{span.end} + 1))};
}

void CQueryWriter::Write(TextView text) {
    // A value at the end of the text keeps what follows apart by itself.
    const size_t values = m_statement.nGetValueRefCount();
    // True when the last value reference sits exactly at the end of the text written so far.
    // Elsewhere a space goes in if the two texts would run together into one token.
    const bool afterValue =
        values > 0 && m_statement.pGetValueRef(values - 1)->nGetPosition() == m_statement.nGetTextLength();
    if (!afterValue && bWouldFuse(m_statement.pszGetSourceText(), text))
        m_statement.AppendText(u" ");
    m_statement.AppendText(text);
}

// Copies the source from m_position and puts each embedded reference in place of its own
// characters. References before m_position or at `position` and beyond are passed over.
void CQueryWriter::CopyUpTo(size_t position) {
    for (const SqlReference& reference : m_references) {
        const size_t start = nClamp(reference.start);
        if (start < m_position || start >= position)
            continue;
        Write(TextOf({m_position, start}));
        WriteEmbeddedReference(reference);
        // Never moves back before the reference's start, even if its length is negative.
        m_position = std::max(start, nClamp(int64_t{reference.start} + reference.length));
    }
    if (position > m_position)
        Write(TextOf({m_position, position}));
    SkipTo(position);
}

void CQueryWriter::SkipWhiteSpace() {
    m_position = m_text.size() - TrimLeadingWhiteSpace(Rest()).size();
}

// 0 stands for "not next". The fuse test refuses ORDER at the start of ORDERS. In a text of 30
// characters, with 18 left after the white space, AND ends at 30 - 18 + 3 = 15.
size_t CQueryWriter::nEndOfNext(TextView word) const {
    const TextView rest = TrimLeadingWhiteSpace(Rest());
    if (!bStartsWithAsciiNoCase(rest, word) || bWouldFuse(word, rest.substr(word.size())))
        return 0;
    return m_text.size() - rest.size() + word.size();
}

// The host takes a name between any of these quotes, whatever the database does.
size_t CQueryWriter::nEndOfName(size_t start) const {
    static constexpr IdentifierQuotes kHostQuotes[] = {
        {u"\"", u"\""}, {u"[", u"]"}, {u"`", u"`"}, {u"'", u"'"}};
    // Each quote style is tried and the longest name wins.
    size_t length = 0;
    for (const IdentifierQuotes& quotes : kHostQuotes)
        length = std::max(length, nIdentifierLength(m_text.substr(start), quotes));
    return start + length;
}

// The end of the last token before the first of those clauses or, without one, before the text's end.
size_t CQueryWriter::nFindClause(std::initializer_list<TextView> phrases, size_t from) const {
    const std::vector<SqlToken> tokens = ScanOutermost(m_text, m_connection.GetLexicon());
    // kNotFound is larger than any count, so std::min turns it into the number of tokens, and the
    // last token's end is used. The result never lies before `from`.
    const size_t index = std::min(nFindPhrase(tokens, phrases, from), tokens.size());
    return index == 0 ? from : std::max(from, tokens[index - 1].nEnd());
}

void CQueryWriter::WriteEmbeddedReference(const SqlReference& reference) {
    CTypedValue value = reference.value ? *reference.value : CTypedValue();
    if (reference.kind == SqlReferenceKind::Parameter) {
        WriteValue(std::move(value), {.clause = Clause::Assignment, .against = reference.item}, {}, {});
        return;
    }
    if (bFailed(value.nChangeType(ValueType::UnicodeString)))
        value.Clear();
    // The name is a view into `value`, which must live until it is written. Only the first dot
    // parts qualifier from column: a.b.c gives a and b.c.
    const TextView name = value.GetWideText();
    const size_t dot = name.find(u'.');
    Write(dot == kNotFound ? Quoted(name) : ColumnText(name.substr(0, dot), name.substr(dot + 1)));
}

CWideString CQueryWriter::Quoted(TextView name) const {
    return m_connection.QuoteIdentifier(name, m_errors);
}

// Aliases of the enclosing writers count too, however deep the nesting, so an inner query can name
// an outer file.
bool CQueryWriter::bIsAlias(TextView name) const {
    return m_query.bIsFileAlias(name) || (m_outer && m_outer->bIsAlias(name));
}

// The database's name for a file of the host, with its schema if it has one.
CWideString CQueryWriter::TableText(TextView name) const {
    // Three sources in turn: the query's own resolution, the table name in the file's description,
    // and at last the name as given.
    CWideString table = m_query.ResolveName(name);
    ITableDescription* description = nullptr;
    if (table.bIsEmpty() && !m_query.bIsFileAlias(name, &description) && description)
        table = description->pszGetTableName();
    if (table.bIsEmpty())
        table = name;
    if (!bIsPlainIdentifier(table))
        return Quoted(table);

    CWideString text;
    // Each part is quoted by itself, so that sales.Invoice stays a schema and a table rather than
    // one name with a dot in it.
    for (const TextView part : SplitText(table, u"."))
        text += text.bIsEmpty() ? Quoted(part) : u"." + Quoted(part);
    return text;
}

CWideString CQueryWriter::ColumnText(TextView qualifier, TextView column) const {
    if (qualifier.empty())
        return Quoted(column);
    // An alias is quoted whole and never looked up as a table, since the statement itself defines
    // it.
    return (bIsAlias(qualifier) ? Quoted(qualifier) : TableText(qualifier)) + u'.' + Quoted(column);
}

}  // namespace ov
