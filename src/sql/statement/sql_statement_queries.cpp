// The statement built from a host query, and the names of items in its conditions.
#include "framework/description/query_description.h"
#include "framework/ports/layout_owner.h"
#include "framework/record/data_item.h"
#include "framework/record/query_columns.h"
#include "framework/record/record_layout.h"
#include "sql/connection/dialect.h"
#include "sql/statement/query_writer.h"
#include "sql/statement/set_command.h"
#include "sql/statement/sql_statement.h"

namespace ov {

namespace {

// An unparsed query is filtered from outside, where only the names of its result columns are known.
bool bIsColumnOfUnparsedQuery(const CDataItem& item) {
    const ILayoutOwner* const source = item.pGetLayout() ? item.pGetLayout()->pGetOwner() : nullptr;
    return source && source->bIsUnparsedQuery();
}

}  // namespace

bool CSqlStatement::bBuildFromQuery(CQueryDescription& query, const QueryBuild& how, CErrorContext* errors) {
    m_query = Ref<CQueryDescription>(&query);
    m_passThrough = how.passThrough;
    m_queryTail.reset();
    if (m_passThrough && bIsSingleSetCommand(query.pszGetSqlText()))
        m_kind = StatementKind::Set;
    else if (!m_passThrough && m_kind == StatementKind::None)
        SetKindFromQueryKind(query.eGetKind());

    CQueryWriter writer(*this, query, errors);
    if (m_passThrough) {
        writer.CopyQuery(how.keepOrder);
    } else {
        const CSqlStatement* const condition =
            how.condition && !how.condition->bIsEmpty() ? &how.condition->SqlForm() : nullptr;
        m_queryTail = writer.WriteQuery({condition, m_extraColumns, how.keepOrder});
        if (condition)
            MergeItemFlags(condition->pGetItemFlags());
    }
    return writer.bSucceeded();
}

// The host's text as it stands is not the database's SQL, and a record limit of one may reach the server as
// a second LIMIT. A parsed SELECT is therefore written for the database, as its reads are, and selects no
// row: its order and its limit are the tail, which is left out; a TOP stays, where it limits nothing.
bool CSqlStatement::bBuildForNewRows(CQueryDescription& query, bool isParsed, bool& oneRecord,
                                     CErrorContext* errors) {
    if (isParsed && query.eGetKind() == QueryKind::Select) {
        oneRecord = false;
        const auto none = MakeRef<CSqlStatement>(GetConnection());
        none->AppendText(u"1=0");
        return bBuildFromQuery(query, {.condition = none.Get()}, errors);
    }
    // Only the text can run, and a limit of its own is then the bound.
    const CConnectionBase& connection = GetConnection();
    oneRecord = !connection.GetDialect().appendsRecordLimit || !query.bHasRowLimit(connection);
    return bBuildFromQuery(query, {.keepOrder = true, .passThrough = true}, errors);
}

bool CSqlStatement::bWriteQueryOrder(SortDirections directions, CErrorContext* errors) {
    if (!m_query)
        return true;
    CQueryWriter writer(*this, *m_query, errors);
    writer.WriteOrderAlone(directions);
    return writer.bSucceeded();
}

bool CSqlStatement::bAppendQueryTail(CErrorContext* errors) {
    if (!m_queryTail)
        return true;
    CQueryWriter writer(*this, *m_query, errors);
    writer.WriteTail(*std::exchange(m_queryTail, std::nullopt));
    return writer.bSucceeded();
}

bool CSqlStatement::bWriteQueryCondition(CQueryDescription& query, CErrorContext* errors) {
    CQueryWriter writer(*this, query, errors);
    writer.WriteFilterCondition();
    return writer.bSucceeded();
}

bool CSqlStatement::bNeedsDateConversion(Clause clause, ItemType type, NodeCode parent) const {
    if ((type != ItemType::Date && type != ItemType::Time && type != ItemType::DateTime) ||
        parent == NodeCode::IsNull)
        return false;
    if (bReadsOperandsAsText(parent))
        return true;
    const bool compared = bIsComparison(parent) || clause == Clause::Where || clause == Clause::GroupBy ||
                          clause == Clause::Having || clause == Clause::OrderBy;
    return type == ItemType::Time && compared && !GetConnection().bComparesTimeNatively();
}

bool CSqlStatement::bWriteItemName(CWideString& text, CDataItem& item, NodeCode comparison,
                                   CErrorContext* errors) {
    CQueryDescription* const query = item.bIsQueryExpression() ? item.pGetQueryDescription() : nullptr;
    ISqlColumn* const computed = query ? pGetColumnOf(*query, item) : nullptr;

    if (bIsColumnOfUnparsedQuery(item)) {
        text = item.pszGetQualifiedName(NameForm::Item, errors);
    } else if (computed) {
        const auto scratch = MakeRef<CSqlStatement>(GetConnection());
        CQueryWriter writer(*scratch, *query, errors);
        writer.WriteComputedColumn(*computed, Clause::Where);
        const char16_t* const expression = writer.bSucceeded() ? scratch->pszGetFinalText(errors) : nullptr;
        if (!expression)
            return false;
        text = expression;
        m_namesAggregate |= writer.bWroteAggregate();
    } else {
        text = item.pszGetQualifiedName(NameForm::Column, errors);
    }

    if (bNeedsDateConversion(Clause::Where, item.nGetType(), comparison))
        text = GetConnection().DigitTextExpression(text, item.GetDescription());
    return true;
}

}  // namespace ov
