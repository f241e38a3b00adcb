// The clauses of a parsed query, each written at its place in the text.
#include <algorithm>
#include <functional>

#include "foundation/host/host_services.h"
#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_helpers.h"
#include "framework/services/error_context.h"
#include "sql/connection/dialect.h"
#include "sql/statement/query_writer.h"

namespace ov {

namespace {

// A part of the query that is rewritten as one.
struct CSqlFragment {
    size_t start;
    std::function<void()> write;
};

std::vector<Ref<ISqlNode>> JoinConditionsOf(ISqlModule& query) {
    ISqlResultList* const lists = query.pGetResultList();
    const auto joins = Ref<ISqlJoinList>::Adopt(lists ? lists->pGetJoins() : nullptr);
    std::vector<Ref<ISqlNode>> conditions;
    for (int32_t index = 0; joins && index < joins->nGetCount(); ++index) {
        if (auto condition = Ref<ISqlNode>::Adopt(joins->pGetCondition(index)))
            conditions.push_back(std::move(condition));
    }
    return conditions;
}

Ref<ISqlNode> pFirstAssignmentNode(const CQueryDescription& query) {
    if (query.Assignments().empty())
        return nullptr;
    ISqlAssignment& first = *query.Assignments().front();
    ISqlNode* const column = first.pGetColumn();
    return Ref<ISqlNode>::Adopt(column ? column : first.pGetValue());
}

bool bIsComputed(ISqlColumn& column) {
    return column.nGetColumnKind() != 0;
}

}  // namespace

void CQueryWriter::WriteClauses(const Additions& additions) {
    std::vector<CSqlFragment> fragments;
    const auto Add = [&](size_t start, std::function<void()> write) {
        fragments.push_back({start, std::move(write)});
    };

    if (!m_query.Items().empty())
        Add(RangeOf(*m_query.Items().front()).start, [&] { WriteSelectList(additions.extraColumns); });
    for (const Ref<ISqlFile>& file : m_query.Files())
        Add(RangeOf(*file).start, [&] { WriteTable(*file); });
    for (const Ref<ISqlNode>& join : JoinConditionsOf(m_host)) {
        SqlSpan span;
        join->GetJoinSpan(&span);
        Add(ToRange(span).start, [this, join] { WriteExpression(join.Get(), {Clause::Join}); });
    }
    if (const Ref<ISqlNode> first = pFirstAssignmentNode(m_query))
        Add(RangeOf(*first).start, [&] { WriteAssignments(); });

    // The order of these depends on the kind of statement; that of the clauses after them does not.
    std::stable_sort(fragments.begin(), fragments.end(),
                     [](const CSqlFragment& a, const CSqlFragment& b) { return a.start < b.start; });
    for (const CSqlFragment& fragment : fragments)
        fragment.write();

    // A total is known only once the rows are grouped.
    const bool onGroups = additions.condition && additions.condition->bNamesAggregate();
    WriteCondition(Clause::Where, onGroups ? nullptr : additions.condition);
    WriteGroupBy();
    WriteCondition(Clause::Having, onGroups ? additions.condition : nullptr);
    if (additions.keepOrder)
        WriteOrderBy(SortDirections::Kept);
}

void CQueryWriter::WriteSelectList(TextView extraColumns) {
    std::optional<size_t> previousStart;
    for (const Ref<ISqlColumn>& column : m_query.Items()) {
        const Range range = RangeOf(*column);
        // In a sub-query a star may stand for more than the parse knows, and needs no names.
        if (m_query.nGetItemIndex(column.Get()) < 0 || (m_outer && TextOf(range) == u"*"))
            continue;
        if (previousStart == range.start)
            Write(u",");
        previousStart = range.start;

        CopyUpTo(range.start);
        WriteResultColumn(*column, Clause::SelectList);
        SkipTo(range.end);
        WriteColumnAlias(*column);
    }
    if (!extraColumns.empty()) {
        CopyUpTo(nClamp(int64_t{m_host.nGetSelectListEnd()} + 1));
        Write(Concat(u",", extraColumns));
    }
}

// Leaves the position in the text where it is.
void CQueryWriter::WriteResultColumn(ISqlColumn& column, Clause clause) {
    if (!bIsComputed(column)) {
        const TextView name = column.pszGetColumnName();
        Write(ColumnText(column.pszGetQualifier(), name.empty() ? column.pszGetName() : name));
        return;
    }
    if (std::find(m_expanding.begin(), m_expanding.end(), &column) != m_expanding.end()) {
        m_failed = !bReport({m_errors, &m_connection}, ErrorId::CircularExpression,
                            Site{SourceFile::SqlStatement, 1}, column.pszGetName());
        return;
    }
    m_expanding.push_back(&column);
    const ScopeExit done([&] { m_expanding.pop_back(); });

    const Range range = RangeOf(column);
    const ScopedValue place(m_position, range.start);
    WriteExpression(Ref<ISqlNode>::Adopt(column.pGetExpression()).Get(), {clause});
    CopyUpTo(range.end);
}

void CQueryWriter::WriteComputedColumn(ISqlColumn& column, Clause clause) {
    Write(u"(");
    WriteResultColumn(column, clause);
    Write(u")");
}

void CQueryWriter::WriteColumnAlias(ISqlColumn& column) {
    const size_t keywordEnd = nEndOfNext(u"AS");
    if (keywordEnd == 0)
        return;
    CopyUpTo(keywordEnd);
    SkipWhiteSpace();
    SkipTo(nEndOfName(m_position));
    Write(u" " + Quoted(column.pszGetName()));
}

void CQueryWriter::WriteTable(ISqlFile& file) {
    const Range range = RangeOf(file);
    CopyUpTo(range.start);
    Write(TableText(file.pszGetTableName()));
    SkipTo(range.end);
    WriteTableAlias(file);
    if (m_query.eGetKind() == QueryKind::Select)
        m_statement.AppendRecordLockTag();
}

void CQueryWriter::WriteTableAlias(ISqlFile& file) {
    const TextView alias = file.pszGetQueryName();
    const bool renames = !alias.empty() && !bEqualNoCase(alias, file.pszGetTableName());
    const size_t keywordEnd = nEndOfNext(u"AS");
    // The table's name may be repeated as its alias. It is sought as written: [order] is not the ORDER after
    // it.
    if (keywordEnd == 0 && !renames && nEndOfNext(TextOf(RangeOf(file))) == 0)
        return;
    SkipTo(keywordEnd);
    SkipWhiteSpace();
    SkipTo(nEndOfName(m_position));

    // Such an alias would hide the database's name for the table, by which its columns are written.
    if (!renames && (TableText(alias) != Quoted(alias) || alias.find(u'.') != kNotFound))
        return;
    const bool withKeyword = keywordEnd != 0 && m_connection.GetDialect().aliasesTakeAs;
    Write((withKeyword ? u" AS " : u" ") + Quoted(alias));
}

// An UPDATE has each value after its column, and an INSERT all values after all columns.
void CQueryWriter::WriteAssignments() {
    const bool isUpdate = m_query.eGetKind() == QueryKind::Update;
    const bool qualifies = isUpdate && m_connection.GetDialect().qualifiesUpdatedColumns;
    const auto WriteColumnOf = [&](ISqlAssignment* assignment) {
        const auto column = Ref<ISqlNode>::Adopt(assignment->pGetColumn());
        // The later rows of an INSERT name the same columns again.
        if (!column || RangeOf(*column).start < m_position)
            return;
        CopyUpTo(RangeOf(*column).start);
        Write(ColumnText(qualifies ? column->pszGetQualifier() : nullptr, column->pszGetName()));
        if (column->bHasOuterJoinMarker())
            Write(u"(+)");
        SkipTo(RangeOf(*column).end);
    };

    if (!isUpdate)
        std::for_each(m_query.Assignments().begin(), m_query.Assignments().end(), WriteColumnOf);
    for (ISqlAssignment* assignment : m_query.Assignments()) {
        WriteColumnOf(assignment);
        const auto column = Ref<ISqlNode>::Adopt(assignment->pGetColumn());
        WriteExpression(Ref<ISqlNode>::Adopt(assignment->pGetValue()).Get(),
                        {.clause = Clause::Assignment, .against = column ? column->pGetItem() : nullptr});
    }
}

// The WHERE or the HAVING clause: the user's own condition, and the one that a cursor adds.
void CQueryWriter::WriteCondition(Clause clause, const CSqlStatement* added) {
    const bool isWhere = clause == Clause::Where;
    ISqlNode* const tree = isWhere ? m_query.pGetWhereTree() : m_query.pGetHavingTree();
    if (!added) {
        WriteExpression(tree, {clause});
        return;
    }
    // Only the first member of a union would be filtered.
    if (bHasSetOperator(ScanOutermost(m_text, m_connection.GetLexicon()))) {
        m_failed = !bReport({m_errors, &m_connection}, ErrorId::QueryCannotBeFiltered,
                            Site{SourceFile::SqlStatement, 8}, m_text);
        return;
    }

    const TextView keyword = isWhere ? u"WHERE" : u"HAVING";
    const int32_t start = isWhere ? m_host.nGetWhereStart() : m_host.nGetHavingStart();
    if (start <= 0) {
        // Of these, the clauses that come before this one are written by now.
        CopyUpTo(nFindClause({u"GROUP BY", u"HAVING", u"ORDER BY", u"LIMIT", u"FOR UPDATE", u"FOR SHARE"},
                             m_position));
        Write(Concat(u" ", keyword, u" "));
        m_statement.AppendStatement(*added);
        return;
    }
    CopyUpTo(nClamp(start));
    CopyUpTo(nEndOfNext(keyword));
    SkipWhiteSpace();
    Write(u" (");
    WriteExpression(tree, {clause});
    CopyUpTo(nClamp(int64_t{isWhere ? m_host.nGetWhereEnd() : m_host.nGetHavingEnd()} + 1));
    Write(u") AND (");
    m_statement.AppendStatement(*added);
    Write(u")");
}

void CQueryWriter::WriteGroupBy() {
    for (const CQueryLink& link : m_query.Links()) {
        const Range range = ToRange(link.span);
        CopyUpTo(range.start);
        if (ISqlColumn* const column = pFindGroupedColumn(link))
            WriteResultColumn(*column, Clause::SelectList);
        else if (!link.columnName.bIsEmpty())
            Write(ColumnText(link.tableName, link.columnName));
        else
            CopyUpTo(range.end);
        SkipTo(range.end);
    }
}

// The result column that an entry groups by. It must be written exactly as in the select list, or the
// database will not see that they are the same.
ISqlColumn* CQueryWriter::pFindGroupedColumn(const CQueryLink& link) const {
    for (const Ref<ISqlColumn>& column : m_query.Items()) {
        const bool matches = bIsComputed(*column)
                                 ? bEqualAsciiNoCase(TextOf(RangeOf(*column)), TextOf(ToRange(link.span))) ||
                                       (link.tableName.bIsEmpty() && !link.columnName.bIsEmpty() &&
                                        bEqualNoCase(link.columnName, column->pszGetName()))
                                 : bEqualNoCase(link.tableName, column->pszGetQualifier()) &&
                                       bEqualNoCase(link.columnName, column->pszGetColumnName());
        if (matches)
            return column.Get();
    }
    return nullptr;
}

void CQueryWriter::WriteOrderBy(SortDirections directions) {
    if (m_host.nGetOrderByStart() <= 0)
        return;
    const auto entries = m_query.SortEntries();
    for (const Ref<ISqlSortEntry>& entry :
         entries.first(std::min(entries.size(), static_cast<size_t>(m_connection.nMaxSortColumns())))) {
        const Range range = RangeOf(*entry);
        const int32_t index = m_query.nGetItemIndex(m_query.pGetItem(entry->nGetColumnIndex()));
        CopyUpTo(range.start);
        if (m_connection.bOrdersByPosition() && index >= 0) {
            Write(Int64ToText(index + 1));
            SkipTo(range.end);
        }
        CopyUpTo(range.end);

        if (directions == SortDirections::Reversed) {
            const size_t descending = nEndOfNext(u"DESC");
            SkipTo(std::max(descending, nEndOfNext(u"ASC")));
            Write(descending != 0 ? u" ASC" : u" DESC");
        }
    }
    CopyUpTo(nOrderByEnd());
}

size_t CQueryWriter::nOrderByEnd() const {
    if (m_host.nGetOrderByEnd() > 0)
        return nClamp(int64_t{m_host.nGetOrderByEnd()} + 1);
    return m_outer ? m_position
                   : nFindClause({u"LIMIT", u"FOR UPDATE", u"FOR SHARE"}, nClamp(m_host.nGetOrderByStart()));
}

}  // namespace ov
