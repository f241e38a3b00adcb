// Opening a record source on a query: one that the sibling SQL module has parsed, or a text run as it stands.

#include "framework/source/source_query.h"
#include "foundation/text/code_pages.h"
#include "framework/description/query_description.h"
#include "framework/ports/cursor_reading.h"
#include "framework/source/record_source.h"
#include "framework/source/source_structure.h"
#include "ov/host_objects.h"

namespace ov {
namespace {

constexpr TextView kInternalQueryName = u"$OVInternal";

bool bIsSelect(QueryKind kind) {
    return kind == QueryKind::Select || kind == QueryKind::CompoundSelect;
}

bool bHasJoin(CWideString sql) {
    sql.MakeUpper();
    const size_t position = sql.nFind(u" JOIN ");
    return position != kNotFound && position > 0;
}

}  // namespace

void CSourceQuery::ForgetRun() {
    m_query.preparedCursor.Reset();
    m_query.keyCursorReady = false;
}

bool CSourceQuery::bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options,
                            IKeyRequest* key) {
    hasRows = false;
    if (!bSetUpQuery(name, query, options))
        return false;
    // The name is the host's label for the query, never a text to run.
    if (!query)
        return true;

    CQueryDescription& description = *m_query.description;
    if (!bIsUnparsed() && bIsSelect(description.eGetKind())) {
        hasRows = bOpenParsedSelect(key);
        m_source.Table().SetOpen(hasRows);
        return hasRows;
    }
    const Ref<IStatement> statement = m_source.pCreateStatement();
    statement->SetKindFromQueryKind(description.eGetKind());
    return statement->bBuildFromQuery(description, {.keepOrder = true, .passThrough = bIsUnparsed()},
                                      m_source.pGetErrorContext()) &&
           bRunQueryStatement(hasRows, *statement);
}

bool CSourceQuery::bOpenInternal(Ref<ICursor>& cursor, TextView sql) {
    if (!bSetUpQuery(kInternalQueryName, nullptr, OpenOption::Uncached))
        return false;
    const Ref<IStatement> statement = m_source.pCreateStatement();
    statement->SetRawText(sql);
    bool hasRows = false;
    if (!bRunQueryStatement(hasRows, *statement))
        return false;
    cursor = Ref<ICursor>(hasRows ? m_source.Cursors().pGetCurrent() : nullptr);
    return true;
}

// Starts afresh, with an empty table description.
bool CSourceQuery::bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options) {
    if (!m_source.Connection().bIsOpen() && !m_source.Connection().bOpen(m_source.pGetErrorContext()))
        return false;
    const CWideString ownName = name;  // it may belong to the description that is about to go
    const Ref<ISqlModule> keptQuery(query);
    m_source.ReleaseAll();
    m_source.Table().ForgetCheck();
    m_query = Query{.isQuery = true, .options = options};
    m_source.Structure().SetDescription(m_source.Structure().pCreateTableDescription());
    m_source.pGetTableDescription()->SetFileName(ownName);
    m_source.pGetTableDescription()->SetTableName(ownName);
    m_source.Table().RefreshWorkingName();

    if (!query) {
        m_query.options.Set(OpenOption::Unparsed);
        return true;
    }
    if (bIsUnparsed() && !bCheckCodePage(query->pszGetSqlText()))
        return false;
    m_query.description = MakeRef<CQueryDescription>(*query);
    if (!bIsUnparsed() && bHasJoin(query->pszGetSqlText()))
        m_query.options.Set(OpenOption::HasJoin);
    return true;
}

// A character that the connection's code page lacks would reach the database as another one.
bool CSourceQuery::bCheckCodePage(TextView sql) const {
    const CodePage codePage = m_source.Connection().nGetSqlCodePage();
    if (codePage == kCodePageUtf8 || codePage == kWideCodePage || bTextFitsCodePage(sql, codePage))
        return true;
    m_source.bFail(ErrorId::SqlTextNotInCodePage, Site{26}, {}, m_source.pszGetFileName(), codePage,
                   m_source.Connection().pszGetHostCatalogText(m_source.Connection().pszGetInitialCatalog()));
    if (m_source.pGetErrorContext())
        m_source.pGetErrorContext()->InsertDebugText(sql);
    return false;
}

// A parsed SELECT is read like a table, and runs by reading its first record.
bool CSourceQuery::bOpenParsedSelect(const IKeyRequest* key) {
    CQueryDescription& query = *m_query.description;
    if (!m_source.pGetTableDescription()->bBuildFromQueryColumns(query, m_source.pGetErrorContext()) ||
        !m_source.Structure().bBuildRecordLayout(m_source.pGetErrorContext()))
        return false;

    ReadOptions options;
    ISqlColumn* column = nullptr;
    if (key) {
        options = ReadOptions::FromBits(key->nGetReadOptions()) | ReadOption::BrowsedSet;
        if (const TextView wanted = key->pszGetKeyName(); !wanted.empty())
            column = query.pFindItem(wanted);
    }
    options.Set(ReadOption::QueryOrder, !column || options.bHas(ReadOption::QueryOrder));
    const CWideString keyName = column ? TextView(column->pszGetName()) : m_source.pszGetIdentifyingKeyName();
    const Ref<CItemDescription> keyItem(m_source.pGetTableDescription()->pFindItemByNameMode(keyName));
    m_query.keyName = keyName;
    m_source.Table().SetOpen(true);
    if (!m_source.Reader().bReadByKey({.keyName = keyName, .options = options}))
        return false;

    // A computed column has now been given the name that the database has for it.
    if (keyItem && keyItem->nGetQueryColumnKind() != 0 && !keyName.bEqualsNoCase(keyItem->pszGetName())) {
        m_query.keyName = keyItem->pszGetName();
        m_source.Cursors().RenameCursor(*m_source.Cursors().pGetCurrent(), m_query.keyName);
    }
    m_query.keyCursorReady = true;
    return true;
}

// Every other statement runs once, as a whole. The rows of an unparsed one stay open for reading.
bool CSourceQuery::bRunQueryStatement(bool& hasRows, IStatement& statement) {
    const Ref<ICursor> cursor = m_source.Cursors().pGetDefaultCursor();
    if (m_query.options.bHas(OpenOption::PrepareOnly)) {
        m_query.preparedCursor = cursor;
        return cursor->bPrepareStatement(statement, m_source.pGetErrorContext()) &&
               bDescribeResult(hasRows, *cursor);
    }
    const ReadOptions options = m_query.options.bHas(OpenOption::Uncached) ? kUncachedRead : ReadOptions();
    if (!cursor->bOpenStatement(statement, options, m_source.pGetErrorContext()) ||
        !bDescribeResult(hasRows, *cursor))
        return false;
    if (hasRows && bIsUnparsed())
        AdoptCursor(*cursor);
    else
        cursor->Reset();
    return true;
}

bool CSourceQuery::bDescribeResult(bool& hasRows, ICursor& cursor) {
    CErrorContext* errors = m_source.pGetErrorContext();
    if (!cursor.bDescribeResultAndMarkKind(*m_source.pGetTableDescription(), errors))
        return false;
    hasRows = m_source.pGetTableDescription()->nGetItemCount() > 0;
    if (!hasRows)
        return true;

    m_source.Structure().TakeDatabaseDescription(*m_source.pGetTableDescription(), errors);
    if (!bIsUnparsed() || m_source.Connection().bRestrictsRecordCache()) {
        const Ref<CTableDescription> copy = m_source.pGetTableDescription()->pClone({}, errors);
        if (!copy || (!bIsUnparsed() && !copy->bBuildFromQueryColumns(*m_query.description, errors)))
            return false;
        m_source.Structure().SetDescription(copy);
    }
    if (!m_source.Structure().bBuildRecordLayout(errors))
        return false;
    m_source.Table().SetChecked();
    for (const Ref<CDataItem>& item : m_source.pGetRecordLayout()->GetItems()) {
        if (bIsUnparsed() && !item->bIsComposite())
            cursor.pGetStatement()->AddEntry(*item);
    }
    return true;
}

// The cursor that ran an unparsed query becomes that of the identifying key, and owns the rows for all keys.
void CSourceQuery::AdoptCursor(ICursor& cursor) {
    m_source.Cursors().SetCurrent(&cursor);
    cursor.Reading().ActivateFilterHolder();
    if (const CWideString keyName = m_source.pszGetIdentifyingKeyName();
        !keyName.bEqualsNoCase(cursor.pszGetKeyName()))
        m_source.Cursors().RenameCursor(cursor, keyName);
    m_source.Cursors().CreateOwner();
    m_source.Cursors().pGetOwner()->Attach(cursor);
    m_query.keyCursorReady = true;
    m_source.Table().SetOpen(true);
}

bool CSourceQuery::bIsExternalQuery() const {
    return m_query.description && !bIsUnparsed() && m_query.description->bHasRowLimit(m_source.Connection());
}

bool CSourceQuery::bIsMultiTableQuery() const {
    return m_query.description && m_query.description->nGetFileCount() > 1;
}

CWideString CSourceQuery::QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const {
    const char16_t* qualifier = item.pszGetBaseTable();
    if (TextView(qualifier).empty())
        return {};
    const ITableDescription* table =
        m_query.description ? m_query.description->HostQuery().pFindTable(qualifier) : nullptr;
    return m_source.Connection().QuoteIdentifier(table ? table->pszGetTableName() : qualifier, errors);
}

void CSourceQuery::ResolveItemQualifiers(const CTableDescription& table, CErrorContext* errors) {
    int index = 0;
    for (const Ref<CItemDescription>& description : table.Items()) {
        CDataItem* item = m_source.pGetRecordLayout()->pGetItem(index++);
        const TextView qualifier = description->pszGetQueryTable();
        if (!item || qualifier.empty())
            continue;
        const CWideString resolved =
            m_query.description ? m_query.description->ResolveName(qualifier) : CWideString();
        const TextView alias = resolved.bIsEmpty() ? qualifier : resolved.View();
        item->SetTableAlias(alias, m_source.Connection().QuoteIdentifier(alias, errors));
    }
}

CTableDescription* CSourceQuery::pGetHostDescription(CErrorContext* errors) {
    if (!m_source.pGetTableDescription() || !bIsQuery())
        return m_source.pGetTableDescription();
    if (!m_hostTable)
        m_hostTable = m_source.pGetTableDescription()->pClone(CloneOption::EveryItemAKey, errors);
    return m_hostTable.Get();
}

}  // namespace ov
