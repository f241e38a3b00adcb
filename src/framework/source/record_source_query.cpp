// Opening a record source on a query: one that the sibling SQL module has parsed, or a text run as it stands.

#include "foundation/text/code_pages.h"
#include "framework/description/query_description.h"
#include "framework/source/record_source.h"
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

bool CRecordSource::bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options,
                             IKeyRequest* key) {
    hasRows = false;
    if (!bSetUpQuery(name, query, options))
        return false;
    // The name is the host's label for the query, never a text to run.
    if (!query)
        return true;

    CQueryDescription& description = *m_query.description;
    if (!bIsUnparsedQuery() && bIsSelect(description.eGetKind())) {
        m_isOpen = hasRows = bOpenParsedSelect(key);
        return hasRows;
    }
    const Ref<IStatement> statement = pCreateStatement();
    statement->SetKindFromQueryKind(description.eGetKind());
    return statement->bBuildFromQuery(description, {.keepOrder = true, .passThrough = bIsUnparsedQuery()},
                                      m_errors.Get()) &&
           bRunQueryStatement(hasRows, *statement);
}

bool CRecordSource::bOpenInternal(Ref<ICursor>& cursor, TextView sql) {
    if (!bSetUpQuery(kInternalQueryName, nullptr, OpenOption::Uncached))
        return false;
    const Ref<IStatement> statement = pCreateStatement();
    statement->SetRawText(sql);
    bool hasRows = false;
    if (!bRunQueryStatement(hasRows, *statement))
        return false;
    cursor = Ref<ICursor>(hasRows ? m_currentCursor : nullptr);
    return true;
}

// Starts afresh, with an empty table description.
bool CRecordSource::bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options) {
    if (!m_connection->bIsOpen() && !m_connection->bOpen(m_errors.Get()))
        return false;
    const CWideString ownName = name;  // it may belong to the description that is about to go
    const Ref<ISqlModule> keptQuery(query);
    ReleaseAll();
    ForgetTableCheck();
    m_query = Query{.isQuery = true, .options = options};
    m_table = pCreateTableDescription();
    m_table->SetFileName(ownName);
    m_table->SetTableName(ownName);
    RefreshWorkingName();

    if (!query) {
        m_query.options.Set(OpenOption::Unparsed);
        return true;
    }
    if (bIsUnparsedQuery() && !bCheckCodePage(query->pszGetSqlText()))
        return false;
    m_query.description = MakeRef<CQueryDescription>(*query);
    if (!bIsUnparsedQuery() && bHasJoin(query->pszGetSqlText()))
        m_query.options.Set(OpenOption::HasJoin);
    return true;
}

// A character that the connection's code page lacks would reach the database as another one.
bool CRecordSource::bCheckCodePage(TextView sql) const {
    const CodePage codePage = m_connection->nGetSqlCodePage();
    if (codePage == kCodePageUtf8 || codePage == kWideCodePage || bTextFitsCodePage(sql, codePage))
        return true;
    bFail(ErrorId::SqlTextNotInCodePage, Site{26}, {}, pszGetFileName(), codePage,
          m_connection->pszGetHostCatalogText(m_connection->pszGetInitialCatalog()));
    if (m_errors)
        m_errors->InsertDebugText(sql);
    return false;
}

// A parsed SELECT is read like a table, and runs by reading its first record.
bool CRecordSource::bOpenParsedSelect(const IKeyRequest* key) {
    CQueryDescription& query = *m_query.description;
    if (!m_table->bBuildFromQueryColumns(query, m_errors.Get()) || !bBuildRecordLayout(m_errors.Get()))
        return false;

    ReadOptions options;
    ISqlColumn* column = nullptr;
    if (key) {
        options = ReadOptions::FromBits(key->nGetReadOptions()) | ReadOption::BrowsedSet;
        if (const TextView wanted = key->pszGetKeyName(); !wanted.empty())
            column = query.pFindItem(wanted);
    }
    options.Set(ReadOption::QueryOrder, !column || options.bHas(ReadOption::QueryOrder));
    const CWideString keyName = column ? TextView(column->pszGetName()) : pszGetIdentifyingKeyName();
    const Ref<CItemDescription> keyItem(m_table->pFindItemByNameMode(keyName));
    m_query.keyName = keyName;
    m_isOpen = true;
    if (!m_reader.bReadByKey({.keyName = keyName, .options = options}))
        return false;

    // A computed column has now been given the name that the database has for it.
    if (keyItem && keyItem->nGetQueryColumnKind() != 0 && !keyName.bEqualsNoCase(keyItem->pszGetName())) {
        m_query.keyName = keyItem->pszGetName();
        RenameCursor(*m_currentCursor, m_query.keyName);
    }
    m_query.keyCursorReady = true;
    return true;
}

// Every other statement runs once, as a whole. The rows of an unparsed one stay open for reading.
bool CRecordSource::bRunQueryStatement(bool& hasRows, IStatement& statement) {
    const Ref<ICursor> cursor = pGetDefaultCursor();
    if (m_query.options.bHas(OpenOption::PrepareOnly)) {
        m_query.preparedCursor = cursor;
        return cursor->bPrepareStatement(statement, m_errors.Get()) && bDescribeResult(hasRows, *cursor);
    }
    const ReadOptions options = m_query.options.bHas(OpenOption::Uncached) ? kUncachedRead : ReadOptions();
    if (!cursor->bOpenStatement(statement, options, m_errors.Get()) || !bDescribeResult(hasRows, *cursor))
        return false;
    if (hasRows && bIsUnparsedQuery())
        AdoptCursor(*cursor);
    else
        cursor->Reset();
    return true;
}

bool CRecordSource::bDescribeResult(bool& hasRows, ICursor& cursor) {
    CErrorContext* errors = m_errors.Get();
    if (!cursor.bDescribeResultAndMarkKind(*m_table, errors))
        return false;
    hasRows = m_table->nGetItemCount() > 0;
    if (!hasRows)
        return true;

    TakeDatabaseDescription(*m_table, errors);
    if (!bIsUnparsedQuery() || m_connection->bRestrictsRecordCache()) {
        const Ref<CTableDescription> copy = m_table->pClone({}, errors);
        if (!copy || (!bIsUnparsedQuery() && !copy->bBuildFromQueryColumns(*m_query.description, errors)))
            return false;
        m_table = copy;
    }
    if (!bBuildRecordLayout(errors))
        return false;
    m_tableChecked = true;
    for (const Ref<CDataItem>& item : m_layout->GetItems()) {
        if (bIsUnparsedQuery() && !item->bIsComposite())
            cursor.pGetStatement()->AddEntry(*item);
    }
    return true;
}

// The cursor that ran an unparsed query becomes that of the identifying key, and owns the rows for all keys.
void CRecordSource::AdoptCursor(ICursor& cursor) {
    m_currentCursor = &cursor;
    cursor.ActivateFilterHolder();
    if (const CWideString keyName = pszGetIdentifyingKeyName();
        !keyName.bEqualsNoCase(cursor.pszGetKeyName()))
        RenameCursor(cursor, keyName);
    CreateOwner();
    m_owner->Attach(cursor);
    m_query.keyCursorReady = true;
    m_isOpen = true;
}

bool CRecordSource::bIsExternalQuery() const {
    return m_query.description && !bIsUnparsedQuery() && m_query.description->bHasRowLimit(*m_connection);
}

bool CRecordSource::bIsMultiTableQuery() const {
    return m_query.description && m_query.description->nGetFileCount() > 1;
}

CWideString CRecordSource::QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const {
    const char16_t* qualifier = item.pszGetBaseTable();
    if (TextView(qualifier).empty())
        return {};
    const ITableDescription* table =
        m_query.description ? m_query.description->HostQuery().pFindTable(qualifier) : nullptr;
    return m_connection->QuoteIdentifier(table ? table->pszGetTableName() : qualifier, errors);
}

void CRecordSource::ResolveItemQualifiers(const CTableDescription& table, CErrorContext* errors) {
    int index = 0;
    for (const Ref<CItemDescription>& description : table.Items()) {
        CDataItem* item = m_layout->pGetItem(index++);
        const TextView qualifier = description->pszGetQueryTable();
        if (!item || qualifier.empty())
            continue;
        const CWideString resolved =
            m_query.description ? m_query.description->ResolveName(qualifier) : CWideString();
        const TextView alias = resolved.bIsEmpty() ? qualifier : resolved.View();
        item->SetTableAlias(alias, m_connection->QuoteIdentifier(alias, errors));
    }
}

}  // namespace ov
