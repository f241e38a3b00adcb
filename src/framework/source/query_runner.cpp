// Opening a record source on a query: one that the sibling SQL module has parsed, or a text run as it stands.

#include "framework/source/query_runner.h"
#include "foundation/text/code_pages.h"
#include "framework/description/query_description.h"
#include "framework/ports/cursor_reading.h"
#include "framework/record/record_layout.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"
#include "framework/source/source_table.h"
#include "ov/host_objects.h"

namespace ov {
namespace {

// Runs a query in place of a table and leaves the source ready to read its result. Both entry
// points go through bSetUpQuery first, which releases the old source and installs an empty table
// description. A parsed SELECT is then opened by key through the keyed reader, while other
// statements run on the default cursor, which is kept only for an unparsed text whose result has
// columns. The query part's unparsed state, set during set-up, steers the later steps, so none of
// them may run before it.
constexpr TextView kInternalQueryName = u"$OVInternal";

bool bIsSelect(QueryKind kind) {
    return kind == QueryKind::Select || kind == QueryKind::CompoundSelect;
}

// The text is taken by value, so upper-casing leaves the caller's copy alone. "select * from a
// join b" matches, while a column called JOINED does not, as a space must stand on both sides.
bool bHasJoin(CWideString sql) {
    sql.MakeUpper();
    const size_t position = sql.nFind(u" JOIN ");
    return position != kNotFound && position > 0;
}

}  // namespace

CQueryRunner::CQueryRunner(CSourceContext& context, IRecordKeepers& keepers, CSourceQuery& queries,
                           CSourceStructure& structure, CSourceTable& table, CSourceCursors& cursors,
                           CKeyedReader& reader)
    : CSourcePart(context),
      m_keepers(keepers),
      m_queries(queries),
      m_structure(structure),
      m_table(table),
      m_cursors(cursors),
      m_reader(reader) {}

// Without a query the source is only set up: the result is true with hasRows false, and no
// statement runs.
bool CQueryRunner::bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options,
                            IKeyRequest* key) {
    hasRows = false;
    if (!bSetUpQuery(name, query, options))
        return false;
    // The name is the host's label for the query, never a text to run.
    if (!query)
        return true;

    CQueryDescription& description = *m_queries.pGetDescription();
    if (!m_queries.bIsUnparsed() && bIsSelect(description.eGetKind())) {
        // For a parsed SELECT, hasRows and the return value are the same. SetOpen then takes back
        // the open mark if the first read failed, since bOpenParsedSelect sets it before reading.
        hasRows = bOpenParsedSelect(key);
        m_table.SetOpen(hasRows);
        return hasRows;
    }
    const Ref<IStatement> statement = m_context.pCreateStatement();
    statement->SetKindFromQueryKind(description.eGetKind());
    return statement->bBuildFromQuery(description,
                                      {.keepOrder = true, .passThrough = m_queries.bIsUnparsed()},
                                      m_context.pGetErrorContext()) &&
           bRunQueryStatement(hasRows, *statement);
}

// The null query makes the source unparsed, which is why a result with columns leaves its cursor
// as the current one. On failure `cursor` is not touched.
bool CQueryRunner::bOpenInternal(Ref<ICursor>& cursor, TextView sql) {
    if (!bSetUpQuery(kInternalQueryName, nullptr, OpenOption::Uncached))
        return false;
    const Ref<IStatement> statement = m_context.pCreateStatement();
    statement->SetRawText(sql);
    bool hasRows = false;
    if (!bRunQueryStatement(hasRows, *statement))
        return false;
    // hasRows tells that the result has columns, so a SELECT that matches no record still hands
    // out its cursor.
    cursor = Ref<ICursor>(hasRows ? m_cursors.pGetCurrent() : nullptr);
    return true;
}

// Starts afresh, with an empty table description.
bool CQueryRunner::bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options) {
    if (!m_context.Connection().bIsOpen() && !m_context.Connection().bOpen(m_context.pGetErrorContext()))
        return false;
    const CWideString ownName = name;  // it may belong to the description that is about to go
    // Holds a reference across ReleaseSource, which lets go of the old query description and
    // whatever that kept alive.
    const Ref<ISqlModule> keptQuery(query);
    // Releasing comes first because it also drops the query state and the table description. Done
    // after Begin or SetTableDescription, it would throw away what they have just set up.
    m_keepers.ReleaseSource();
    m_table.ForgetCheck();
    m_queries.Begin(options);
    m_context.SetTableDescription(m_structure.pCreateTableDescription());
    m_context.pGetTableDescription()->SetFileName(ownName);
    m_context.pGetTableDescription()->SetTableName(ownName);
    m_table.RefreshWorkingName();

    if (!query) {
        m_queries.MarkUnparsed();
        return true;
    }
    // Only a text that runs as it stands is checked here. The join test below is the reverse case:
    // it is made for a parsed query only.
    if (m_queries.bIsUnparsed() && !bCheckCodePage(query->pszGetSqlText()))
        return false;
    m_queries.TakeQuery(*query, !m_queries.bIsUnparsed() && bHasJoin(query->pszGetSqlText()));
    return true;
}

// A character that the connection's code page lacks would reach the database as another one.
bool CQueryRunner::bCheckCodePage(TextView sql) const {
    const CodePage codePage = m_context.Connection().nGetSqlCodePage();
    // The two Unicode code pages can hold any text, so the character test is needed only for the
    // others.
    if (codePage == kCodePageUtf8 || codePage == kWideCodePage || bTextFitsCodePage(sql, codePage))
        return true;
    m_context.bFail(
        ErrorId::SqlTextNotInCodePage, Site{26}, {}, m_context.pszGetFileName(), codePage,
        m_context.Connection().pszGetHostCatalogText(m_context.Connection().pszGetInitialCatalog()));
    if (m_context.pGetErrorContext())
        m_context.pGetErrorContext()->InsertDebugText(sql);
    return false;
}

// A parsed SELECT is read like a table, and runs by reading its first record.
bool CQueryRunner::bOpenParsedSelect(const IKeyRequest* key) {
    CQueryDescription& query = *m_queries.pGetDescription();
    // The layout is built from the table description, so the query's columns must be in that
    // description first.
    if (!m_context.pGetTableDescription()->bBuildFromQueryColumns(query, m_context.pGetErrorContext()) ||
        !m_structure.bBuildRecordLayout(m_context.pGetErrorContext()))
        return false;

    ReadOptions options;
    // Stays null when there is no key request, when it names no key, or when the query has no such
    // column. The identifying key then takes over and the query's own order is forced on. With a
    // column found, QueryOrder remains as the request's bits had it.
    ISqlColumn* column = nullptr;
    if (key) {
        options = ReadOptions::FromBits(key->nGetReadOptions()) | ReadOption::BrowsedSet;
        if (const TextView wanted = key->pszGetKeyName(); !wanted.empty())
            column = query.pFindItem(wanted);
    }
    options.Set(ReadOption::QueryOrder, !column || options.bHas(ReadOption::QueryOrder));
    const CWideString keyName =
        column ? TextView(column->pszGetName()) : m_context.pszGetIdentifyingKeyName();
    // Looked up under the name used for the read and held by reference, so that a name changed
    // during the read can be noticed afterwards.
    const Ref<CItemDescription> keyItem(m_context.pGetTableDescription()->pFindItemByNameMode(keyName));
    m_queries.SetFirstReadKey(keyName);
    m_table.SetOpen(true);
    if (!m_reader.bReadByKey({.keyName = keyName, .options = options}))
        return false;

    // A computed column has now been given the name that the database has for it.
    if (keyItem && keyItem->nGetQueryColumnKind() != 0 && !keyName.bEqualsNoCase(keyItem->pszGetName())) {
        // The cursor is still listed under the old name. Both the first read key and the cursor
        // must move to the new one, or a later lookup by the item's name would not find the cursor
        // that holds the position.
        m_queries.SetFirstReadKey(keyItem->pszGetName());
        m_cursors.RenameCursor(*m_cursors.pGetCurrent(), keyItem->pszGetName());
    }
    m_queries.MarkCursorReady();
    return true;
}

// Every other statement runs once, as a whole. The rows of an unparsed one stay open for reading.
bool CQueryRunner::bRunQueryStatement(bool& hasRows, IStatement& statement) {
    const Ref<ICursor> cursor = m_cursors.pGetDefaultCursor();
    if (m_queries.GetOptions().bHas(OpenOption::PrepareOnly)) {
        // With PrepareOnly the statement is prepared and its result described, but it is not
        // opened, and the cursor is neither adopted nor reset.
        m_queries.KeepPreparedCursor(cursor);
        return cursor->bPrepareStatement(statement, m_context.pGetErrorContext()) &&
               bDescribeResult(hasRows, *cursor);
    }
    const ReadOptions options =
        m_queries.GetOptions().bHas(OpenOption::Uncached) ? kUncachedRead : ReadOptions();
    if (!cursor->bOpenStatement(statement, options, m_context.pGetErrorContext()) ||
        !bDescribeResult(hasRows, *cursor))
        return false;
    // A parsed statement may report hasRows as true and still have its cursor reset here; only
    // unparsed rows are read on from this cursor.
    if (hasRows && m_queries.bIsUnparsed())
        AdoptCursor(*cursor);
    else
        cursor->Reset();
    return true;
}

// Columns decide hasRows. A statement without any, such as an UPDATE, succeeds with hasRows false,
// and no layout is built for it.
bool CQueryRunner::bDescribeResult(bool& hasRows, ICursor& cursor) {
    CErrorContext* errors = m_context.pGetErrorContext();
    if (!cursor.bDescribeResultAndMarkKind(*m_context.pGetTableDescription(), errors))
        return false;
    hasRows = m_context.pGetTableDescription()->nGetItemCount() > 0;
    if (!hasRows)
        return true;

    // The structure part takes the database's description before a clone replaces it. The clone of
    // a parsed query is reshaped to the query's columns, which must not alter what the database
    // reported.
    m_structure.TakeDatabaseDescription(*m_context.pGetTableDescription(), errors);
    if (!m_queries.bIsUnparsed() || m_context.Connection().bRestrictsRecordCache()) {
        const Ref<CTableDescription> copy = m_context.pGetTableDescription()->pClone({}, errors);
        if (!copy ||
            (!m_queries.bIsUnparsed() && !copy->bBuildFromQueryColumns(*m_queries.pGetDescription(), errors)))
            return false;
        m_context.SetTableDescription(copy);
    }
    if (!m_structure.bBuildRecordLayout(errors))
        return false;
    m_table.SetChecked();
    // The entries are the layout's own items, so this has to follow the building of the layout.
    for (const Ref<CDataItem>& item : m_structure.pGetLayout()->GetItems()) {
        if (m_queries.bIsUnparsed() && !item->bIsComposite())
            cursor.pGetStatement()->AddEntry(*item);
    }
    return true;
}

// The cursor that ran an unparsed query becomes that of the identifying key, and owns the rows for all keys.
void CQueryRunner::AdoptCursor(ICursor& cursor) {
    // Order matters here: the cursor gets its final key name before the owner takes it over, and
    // the owner must be created before pGetOwner can be used. The source is marked open last, when
    // the cursor can serve reads.
    m_cursors.SetCurrent(&cursor);
    cursor.Reading().ActivateFilterHolder();
    if (const CWideString keyName = m_context.pszGetIdentifyingKeyName();
        !keyName.bEqualsNoCase(cursor.pszGetKeyName()))
        m_cursors.RenameCursor(cursor, keyName);
    m_cursors.CreateOwner();
    m_cursors.pGetOwner()->Attach(cursor);
    m_queries.MarkCursorReady();
    m_table.SetOpen(true);
}

}  // namespace ov
