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

bool CSourceQuery::bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options,
                            IKeyRequest* key) {
    hasRows = false;
    if (!bSetUpQuery(name, query, options))
        return false;
    // The name is the host's label for the query, never a text to run.
    if (!query)
        return true;

    CQueryDescription& description = *m_source.m_query.description;
    if (!m_source.bIsUnparsedQuery() && bIsSelect(description.eGetKind())) {
        m_source.m_isOpen = hasRows = bOpenParsedSelect(key);
        return hasRows;
    }
    const Ref<IStatement> statement = m_source.pCreateStatement();
    statement->SetKindFromQueryKind(description.eGetKind());
    return statement->bBuildFromQuery(description,
                                      {.keepOrder = true, .passThrough = m_source.bIsUnparsedQuery()},
                                      m_source.m_errors.Get()) &&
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
    if (!m_source.m_connection->bIsOpen() && !m_source.m_connection->bOpen(m_source.m_errors.Get()))
        return false;
    const CWideString ownName = name;  // it may belong to the description that is about to go
    const Ref<ISqlModule> keptQuery(query);
    m_source.ReleaseAll();
    m_source.Table().ForgetCheck();
    m_source.m_query = CRecordSource::Query{.isQuery = true, .options = options};
    m_source.m_table = m_source.Structure().pCreateTableDescription();
    m_source.m_table->SetFileName(ownName);
    m_source.m_table->SetTableName(ownName);
    m_source.Table().RefreshWorkingName();

    if (!query) {
        m_source.m_query.options.Set(OpenOption::Unparsed);
        return true;
    }
    if (m_source.bIsUnparsedQuery() && !bCheckCodePage(query->pszGetSqlText()))
        return false;
    m_source.m_query.description = MakeRef<CQueryDescription>(*query);
    if (!m_source.bIsUnparsedQuery() && bHasJoin(query->pszGetSqlText()))
        m_source.m_query.options.Set(OpenOption::HasJoin);
    return true;
}

// A character that the connection's code page lacks would reach the database as another one.
bool CSourceQuery::bCheckCodePage(TextView sql) const {
    const CodePage codePage = m_source.m_connection->nGetSqlCodePage();
    if (codePage == kCodePageUtf8 || codePage == kWideCodePage || bTextFitsCodePage(sql, codePage))
        return true;
    m_source.bFail(
        ErrorId::SqlTextNotInCodePage, Site{26}, {}, m_source.pszGetFileName(), codePage,
        m_source.m_connection->pszGetHostCatalogText(m_source.m_connection->pszGetInitialCatalog()));
    if (m_source.m_errors)
        m_source.m_errors->InsertDebugText(sql);
    return false;
}

// A parsed SELECT is read like a table, and runs by reading its first record.
bool CSourceQuery::bOpenParsedSelect(const IKeyRequest* key) {
    CQueryDescription& query = *m_source.m_query.description;
    if (!m_source.m_table->bBuildFromQueryColumns(query, m_source.m_errors.Get()) ||
        !m_source.Structure().bBuildRecordLayout(m_source.m_errors.Get()))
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
    const Ref<CItemDescription> keyItem(m_source.m_table->pFindItemByNameMode(keyName));
    m_source.m_query.keyName = keyName;
    m_source.m_isOpen = true;
    if (!m_source.Reader().bReadByKey({.keyName = keyName, .options = options}))
        return false;

    // A computed column has now been given the name that the database has for it.
    if (keyItem && keyItem->nGetQueryColumnKind() != 0 && !keyName.bEqualsNoCase(keyItem->pszGetName())) {
        m_source.m_query.keyName = keyItem->pszGetName();
        m_source.Cursors().RenameCursor(*m_source.Cursors().pGetCurrent(), m_source.m_query.keyName);
    }
    m_source.m_query.keyCursorReady = true;
    return true;
}

// Every other statement runs once, as a whole. The rows of an unparsed one stay open for reading.
bool CSourceQuery::bRunQueryStatement(bool& hasRows, IStatement& statement) {
    const Ref<ICursor> cursor = m_source.Cursors().pGetDefaultCursor();
    if (m_source.m_query.options.bHas(OpenOption::PrepareOnly)) {
        m_source.m_query.preparedCursor = cursor;
        return cursor->bPrepareStatement(statement, m_source.m_errors.Get()) &&
               bDescribeResult(hasRows, *cursor);
    }
    const ReadOptions options =
        m_source.m_query.options.bHas(OpenOption::Uncached) ? kUncachedRead : ReadOptions();
    if (!cursor->bOpenStatement(statement, options, m_source.m_errors.Get()) ||
        !bDescribeResult(hasRows, *cursor))
        return false;
    if (hasRows && m_source.bIsUnparsedQuery())
        AdoptCursor(*cursor);
    else
        cursor->Reset();
    return true;
}

bool CSourceQuery::bDescribeResult(bool& hasRows, ICursor& cursor) {
    CErrorContext* errors = m_source.m_errors.Get();
    if (!cursor.bDescribeResultAndMarkKind(*m_source.m_table, errors))
        return false;
    hasRows = m_source.m_table->nGetItemCount() > 0;
    if (!hasRows)
        return true;

    m_source.Structure().TakeDatabaseDescription(*m_source.m_table, errors);
    if (!m_source.bIsUnparsedQuery() || m_source.m_connection->bRestrictsRecordCache()) {
        const Ref<CTableDescription> copy = m_source.m_table->pClone({}, errors);
        if (!copy || (!m_source.bIsUnparsedQuery() &&
                      !copy->bBuildFromQueryColumns(*m_source.m_query.description, errors)))
            return false;
        m_source.m_table = copy;
    }
    if (!m_source.Structure().bBuildRecordLayout(errors))
        return false;
    m_source.Table().SetChecked();
    for (const Ref<CDataItem>& item : m_source.m_layout->GetItems()) {
        if (m_source.bIsUnparsedQuery() && !item->bIsComposite())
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
    m_source.m_query.keyCursorReady = true;
    m_source.m_isOpen = true;
}

bool CSourceQuery::bIsExternalQuery() const {
    return m_source.m_query.description && !m_source.bIsUnparsedQuery() &&
           m_source.m_query.description->bHasRowLimit(*m_source.m_connection);
}

bool CSourceQuery::bIsMultiTableQuery() const {
    return m_source.m_query.description && m_source.m_query.description->nGetFileCount() > 1;
}

CWideString CSourceQuery::QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const {
    const char16_t* qualifier = item.pszGetBaseTable();
    if (TextView(qualifier).empty())
        return {};
    const ITableDescription* table = m_source.m_query.description
                                         ? m_source.m_query.description->HostQuery().pFindTable(qualifier)
                                         : nullptr;
    return m_source.m_connection->QuoteIdentifier(table ? table->pszGetTableName() : qualifier, errors);
}

void CSourceQuery::ResolveItemQualifiers(const CTableDescription& table, CErrorContext* errors) {
    int index = 0;
    for (const Ref<CItemDescription>& description : table.Items()) {
        CDataItem* item = m_source.m_layout->pGetItem(index++);
        const TextView qualifier = description->pszGetQueryTable();
        if (!item || qualifier.empty())
            continue;
        const CWideString resolved = m_source.m_query.description
                                         ? m_source.m_query.description->ResolveName(qualifier)
                                         : CWideString();
        const TextView alias = resolved.bIsEmpty() ? qualifier : resolved.View();
        item->SetTableAlias(alias, m_source.m_connection->QuoteIdentifier(alias, errors));
    }
}

CTableDescription* CSourceQuery::pGetHostDescription(CErrorContext* errors) {
    if (!m_source.m_table || !m_source.bIsQuerySource())
        return m_source.m_table.Get();
    if (!m_hostTable)
        m_hostTable = m_source.m_table->pClone(CloneOption::EveryItemAKey, errors);
    return m_hostTable.Get();
}

}  // namespace ov
