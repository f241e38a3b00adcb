// The SELECTs of a cursor: for reading in the order of a key, and for counting.
#include "sql/cursor/select_writer.h"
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

bool CSelectWriter::bWriteRows(const SelectOrder& order, const IStatement* condition, CErrorContext* errors) {
    condition = pUnlessEmpty(condition);
    if (!Owner().bIsQuerySource())
        return bWriteTableSelect(order, condition, errors);

    // A text that was run as it stands leaves nothing to write it from again.
    if (!Owner().pGetQueryDescription())
        return m_cursor.bFail(errors, ErrorId::QueryCannotBeFiltered, Site{6}, {}, Owner().pszGetFileName());
    const bool done = Owner().bIsUnparsedQuery() ? bWriteUnparsedSelect(order, condition, errors)
                                                 : bWriteParsedSelect(order, condition, errors);
    for (const Ref<CDataItem>& item : m_cursor.Layout().GetItems())
        m_cursor.m_statement->AddEntry(*item);
    return done;
}

void CSelectWriter::AppendSelectKeyword(ReadOptions options) {
    const CItemDescription* key = Owner().pGetIdentifyingKey();
    const bool distinct = options.bHas(ReadOption::Distinct) && key && !bIdentifiesRecord(*key);
    m_cursor.m_statement->AppendText(distinct ? u"SELECT DISTINCT " : u"SELECT ");
}

bool CSelectWriter::bWriteTableSelect(const SelectOrder& order, const IStatement* condition,
                                      CErrorContext* errors) {
    AppendSelectKeyword(order.options);
    m_cursor.m_statement->AddLayoutItems(m_cursor.Layout(), errors);
    AppendTableRows(condition);
    return bWriteOrderBy(order, errors);
}

void CSelectWriter::AppendTableRows(const IStatement* condition) {
    CSqlStatement& statement = *m_cursor.m_statement;
    statement.AppendText(u" FROM ");
    statement.AppendText(Owner().pszGetSqlTableName());
    if (m_cursor.Connection().bTakesRecordLockTag())
        statement.AppendRecordLockTag();
    AppendWhere(statement, condition);
}

// The query's own ORDER BY gives way to ours; a row limit is in the tail, and so stays last.
bool CSelectWriter::bWriteParsedSelect(const SelectOrder& order, const IStatement* condition,
                                       CErrorContext* errors) {
    CSqlStatement& statement = *m_cursor.m_statement;
    return statement.bBuildFromQuery(*Owner().pGetQueryDescription(), {.condition = condition}, errors) &&
           bWriteOrderBy(order, errors) && statement.bAppendQueryTail(errors);
}

bool CSelectWriter::bWriteUnparsedSelect(SelectOrder order, const IStatement* condition,
                                         CErrorContext* errors) {
    CSqlStatement& statement = *m_cursor.m_statement;
    if (!condition) {
        return statement.bBuildFromQuery(*Owner().pGetQueryDescription(),
                                         {.keepOrder = true, .passThrough = true}, errors) &&
               statement.bAppendQueryTail(errors);
    }
    AppendSelectKeyword(order.options);
    statement.AppendText(u"*");
    // A search needs the order of its key to find the nearest value. Nothing says that the other columns
    // sort.
    order.options |= ReadOption::SinglePass;
    return bAppendWrappedQuery(condition, errors) && bWriteOrderBy(order, errors);
}

// A parsed query takes the condition into its own WHERE, where the names of its tables mean something.
bool CSelectWriter::bAppendWrappedQuery(const IStatement* condition, CErrorContext* errors) {
    CConnectionBase& connection = m_cursor.Connection();
    CQueryDescription* query = Owner().pGetQueryDescription();
    if (!query || !connection.bIsSubSelectKind())
        return m_cursor.bFail(errors, ErrorId::QueryCannotBeFiltered, Site{6}, {}, Owner().pszGetFileName());

    // The order of a sub-query matters only to its row limit, and some databases refuse it without one.
    const bool unparsed = Owner().bIsUnparsedQuery();
    const QueryBuild how{unparsed ? nullptr : condition, query->bHasRowLimit(connection), unparsed};
    CSqlStatement& statement = *m_cursor.m_statement;
    statement.AppendText(u" FROM  (");
    if (!statement.bBuildFromQuery(*query, how, errors) || !statement.bAppendQueryTail(errors))
        return false;
    statement.AppendText(u")");
    statement.AppendText(connection.GetDialect().namesSubSelects ? u" OV_SUBQUERY" : u"");
    AppendWhere(statement, unparsed ? condition : nullptr);
    return true;
}

bool CSelectWriter::bWriteOrderBy(const SelectOrder& order, CErrorContext* errors) {
    CSqlStatement& statement = *m_cursor.m_statement;
    const CQueryDescription* query = Owner().pGetQueryDescription();
    const bool ownOrder = order.options.bHas(ReadOption::QueryOrder);
    const TextView keyName = query && order.keyName.empty() ? m_cursor.pszGetKeyName() : order.keyName;
    statement.SetOrderReversed(false);
    if (ownOrder ? !query : keyName.empty())
        return true;

    // Reversing a query that limits its rows would select other rows.
    bool ascending = order.forward || (query && query->bHasRowLimit(m_cursor.Connection()));
    COrderBy orderBy(Owner(), statement);
    if (ownOrder) {
        if (!statement.bWriteQueryOrder(ascending ? SortDirections::Kept : SortDirections::Reversed, errors))
            return false;
        orderBy.ContinueQueryOrder();
    } else {
        const CItemDescription* description = Owner().pFindKey(keyName);
        CDataItem* key = description ? m_cursor.Layout().pFindItem(*description) : nullptr;
        if (!key)
            return m_cursor.bFail(errors, ErrorId::UnknownKey, Site{9}, keyName, keyName);
        // A key declared descending is read from its highest value, and only its own entry says so: the
        // entries that complete the order keep the direction asked for, as the resumed ranges do.
        orderBy.AddKey(*key, ascending != bKeyReadsDescendingAsDeclared(*key));
    }

    if (!order.options.bHas(ReadOption::SinglePass))
        orderBy.Complete(ascending);
    orderBy.Write();
    statement.SetOrderReversed(!ascending);
    return true;
}

bool CSelectWriter::bWriteCount(IStatement& statement, CErrorContext* errors) {
    const Ref<IStatement> condition = Owner().pCreateStatement();
    if (!m_cursor.bApplyBounds(*condition, true, errors))
        return false;

    CSqlStatement& count = m_cursor.Attach(statement);
    count.SetKind(StatementKind::Select);
    count.AppendText(u"SELECT ");
    count.AddCountColumn();
    if (Owner().bIsQuerySource())
        return bAppendWrappedQuery(pUnlessEmpty(condition.Get()), errors);
    AppendTableRows(pUnlessEmpty(condition.Get()));
    return true;
}

}  // namespace ov
