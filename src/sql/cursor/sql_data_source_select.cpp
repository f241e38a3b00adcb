// The SELECTs of a cursor: for reading in the order of a key, for counting, and for one record.
#include "foundation/text/number_text.h"
#include "framework/description/query_description.h"
#include "framework/filter/condition_node.h"
#include "sql/connection/dialect.h"
#include "sql/cursor/order_by.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {
namespace {

const IStatement* pUnlessEmpty(const IStatement* condition) {
    return condition && !condition->bIsEmpty() ? condition : nullptr;
}

void AppendWhere(CSqlStatement& statement, const IStatement* condition) {
    if (!condition)
        return;
    statement.AppendText(u" WHERE ");
    statement.AppendStatement(*condition);
    statement.SetItemFlags(condition->pGetItemFlags());
}

}  // namespace

bool CSqlDataSource::bWriteStatement(StatementKind kind, IStatement& statement, WriteOptions options,
                                     CErrorContext* errors) {
    Close();
    Attach(statement).SetKind(kind);
    switch (kind) {
        case StatementKind::Select: return bWriteSelect(statement, {}, nullptr, errors);
        case StatementKind::Update: return bWriteUpdate(statement, options, errors);
        case StatementKind::Insert: return bWriteInsert(statement, options, errors);
        case StatementKind::Delete: return bWriteDelete(statement, errors);
        case StatementKind::DeleteAll: return bWriteDeleteAll(statement, errors);
        case StatementKind::CreateTable: return bWriteCreateTable(statement, errors);
        case StatementKind::DropTable: return bWriteDropTable(statement, errors);
        default: return false;
    }
}

bool CSqlDataSource::bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors) {
    const bool ranged = bKeyRangeActive();
    m_result.stopsShortForward = ranged && m_search.range->bNeedsRequery(KeyDirection::Forward);
    m_result.stopsShortBackward = ranged && m_search.range->bNeedsRequery(KeyDirection::Backward);

    const CRecordFilter* filter = withFilter && bFilterActive() ? m_filter.Get() : nullptr;
    return (!ranged && !filter) || GetKeyRange().bWriteCondition(condition, filter, &Layout(), errors);
}

bool CSqlDataSource::bWriteSelect(IStatement& statement, const SelectOrder& order,
                                  const IStatement* condition, CErrorContext* errors) {
    Attach(statement).SetKind(StatementKind::Select);
    condition = pUnlessEmpty(condition);
    if (!m_source.bIsQuerySource())
        return bWriteTableSelect(order, condition, errors);

    // A text that was run as it stands leaves nothing to write it from again.
    if (!m_source.pGetQueryDescription())
        return bFail(errors, ErrorId::QueryCannotBeFiltered, Site{6}, {}, m_source.pszGetFileName());
    const bool done = m_source.bIsUnparsedQuery() ? bWriteUnparsedSelect(order, condition, errors)
                                                  : bWriteParsedSelect(order, condition, errors);
    for (const Ref<CDataItem>& item : Layout().GetItems())
        m_statement->AddEntry(*item);
    return done;
}

void CSqlDataSource::AppendSelectKeyword(ReadOptions options) {
    const CItemDescription* key = m_source.pGetIdentifyingKey();
    const bool distinct = options.bHas(ReadOption::Distinct) && key && !bIdentifiesRecord(*key);
    m_statement->AppendText(distinct ? u"SELECT DISTINCT " : u"SELECT ");
}

bool CSqlDataSource::bWriteTableSelect(const SelectOrder& order, const IStatement* condition,
                                       CErrorContext* errors) {
    AppendSelectKeyword(order.options);
    m_statement->AddLayoutItems(Layout(), errors);
    AppendTableRows(condition);
    return bWriteOrderBy(order, errors);
}

void CSqlDataSource::AppendTableRows(const IStatement* condition) {
    m_statement->AppendText(u" FROM ");
    m_statement->AppendText(m_source.pszGetSqlTableName());
    if (Connection().bTakesRecordLockTag())
        m_statement->AppendRecordLockTag();
    AppendWhere(*m_statement, condition);
}

// The query's own ORDER BY gives way to ours; a row limit is in the tail, and so stays last.
bool CSqlDataSource::bWriteParsedSelect(const SelectOrder& order, const IStatement* condition,
                                        CErrorContext* errors) {
    return m_statement->bBuildFromQuery(*m_source.pGetQueryDescription(), {.condition = condition}, errors) &&
           bWriteOrderBy(order, errors) && m_statement->bAppendQueryTail(errors);
}

bool CSqlDataSource::bWriteUnparsedSelect(SelectOrder order, const IStatement* condition,
                                          CErrorContext* errors) {
    if (!condition) {
        return m_statement->bBuildFromQuery(*m_source.pGetQueryDescription(),
                                            {.keepOrder = true, .passThrough = true}, errors) &&
               m_statement->bAppendQueryTail(errors);
    }
    AppendSelectKeyword(order.options);
    m_statement->AppendText(u"*");
    // A search needs the order of its key to find the nearest value. Nothing says that the other columns
    // sort.
    order.options |= ReadOption::SinglePass;
    return bAppendWrappedQuery(condition, errors) && bWriteOrderBy(order, errors);
}

// A parsed query takes the condition into its own WHERE, where the names of its tables mean something.
bool CSqlDataSource::bAppendWrappedQuery(const IStatement* condition, CErrorContext* errors) {
    CQueryDescription* query = m_source.pGetQueryDescription();
    if (!query || !Connection().bIsSubSelectKind())
        return bFail(errors, ErrorId::QueryCannotBeFiltered, Site{6}, {}, m_source.pszGetFileName());

    // The order of a sub-query matters only to its row limit, and some databases refuse it without one.
    const bool unparsed = m_source.bIsUnparsedQuery();
    const QueryBuild how{unparsed ? nullptr : condition, query->bHasRowLimit(Connection()), unparsed};
    m_statement->AppendText(u" FROM  (");
    if (!m_statement->bBuildFromQuery(*query, how, errors) || !m_statement->bAppendQueryTail(errors))
        return false;
    m_statement->AppendText(u")");
    m_statement->AppendText(Connection().GetDialect().namesSubSelects ? u" OV_SUBQUERY" : u"");
    AppendWhere(*m_statement, unparsed ? condition : nullptr);
    return true;
}

bool CSqlDataSource::bWriteOrderBy(const SelectOrder& order, CErrorContext* errors) {
    const CQueryDescription* query = m_source.pGetQueryDescription();
    const bool ownOrder = order.options.bHas(ReadOption::QueryOrder);
    const TextView keyName = query && order.keyName.empty() ? m_keyName.View() : order.keyName;
    m_statement->SetOrderReversed(false);
    if (ownOrder ? !query : keyName.empty())
        return true;

    // Reversing a query that limits its rows would select other rows.
    bool ascending = order.forward || (query && query->bHasRowLimit(Connection()));
    COrderBy orderBy(m_source, *m_statement);
    if (ownOrder) {
        if (!m_statement->bWriteQueryOrder(ascending ? SortDirections::Kept : SortDirections::Reversed,
                                           errors))
            return false;
        orderBy.ContinueQueryOrder();
    } else {
        const CItemDescription* description = m_source.pFindKey(keyName);
        CDataItem* key = description ? Layout().pFindItem(*description) : nullptr;
        if (!key)
            return bFail(errors, ErrorId::UnknownKey, Site{9}, keyName, keyName);
        // A key declared descending is read from its highest value, and only its own entry says so: the
        // entries that complete the order keep the direction asked for, as the resumed ranges do.
        const bool declaredDown = bKeyReadsDescending(*key) && !bQuerySortsDescending(*key);
        orderBy.AddKey(*key, ascending != declaredDown);
    }

    if (!order.options.bHas(ReadOption::SinglePass))
        orderBy.Complete(ascending);
    orderBy.Write();
    m_statement->SetOrderReversed(!ascending);
    return true;
}

bool CSqlDataSource::bCountRecords(int64_t& count, CErrorContext* errors) {
    count = -1;
    Close();
    bool done = false;
    if (m_source.bIsQuerySource() && !Connection().bIsSubSelectKind()) {
        done = bCountByReading(count, errors);
    } else {
        CTypedValue text;
        done = bWriteSubSelect(*m_source.pCreateStatement(), errors) && bOpenAndReadFirstColumn(text, errors);
        if (done)
            count = nTextToInt64(text.GetWideText());
    }
    Close();
    return done;
}

bool CSqlDataSource::bWriteSubSelect(IStatement& statement, CErrorContext* errors) {
    const Ref<IStatement> condition = m_source.pCreateStatement();
    if (!bApplyBounds(*condition, true, errors))
        return false;

    Attach(statement).SetKind(StatementKind::Select);
    m_statement->AppendText(u"SELECT ");
    m_statement->AddCountColumn();
    if (m_source.bIsQuerySource())
        return bAppendWrappedQuery(pUnlessEmpty(condition.Get()), errors);
    AppendTableRows(pUnlessEmpty(condition.Get()));
    return true;
}

bool CSqlDataSource::bCountByReading(int64_t& count, CErrorContext* errors) {
    // Where a query limits its rows, its own order decides which those are.
    const SelectOrder order{
        {}, true, m_source.Queries().bIsExternalQuery() ? ReadOption::QueryOrder : ReadOptions()};
    if (!m_source.Reader().bPrepareSelect(*m_source.pCreateStatement(), *this, order, true, -1, errors) ||
        !bExecute(ReadOption::ForwardOnly, errors))
        return false;

    int64_t row = kNoRow;
    bool found = true;
    for (ReadMode mode = ReadMode::First; found; mode = ReadMode::Next) {
        if (!bFetchNext(mode, 1, row, found, errors))
            return false;
    }
    count = row + 1;
    return true;
}

bool CSqlDataSource::bRereadCurrentRecord(CErrorContext* errors) {
    Close();
    const Ref<IStatement> condition = m_source.pCreateStatement();
    return bWriteIdentifyingCondition(static_cast<CSqlStatement&>(*condition), errors) &&
           bWriteSelect(*m_source.pCreateStatement(), {}, condition.Get(), errors) && bOpen({}, errors) &&
           bRead({ReadMode::First}, errors);
}

}  // namespace ov
