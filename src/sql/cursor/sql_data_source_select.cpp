// The statements that a cursor writes, the counts that it makes, and the reading of one record again.
#include "foundation/text/number_text.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

bool CSqlDataSource::bWriteStatement(StatementKind kind, IStatement& statement, WriteOptions options,
                                     CErrorContext* errors) {
    Close();
    Attach(statement).SetKind(kind);
    if (kind == StatementKind::Select)
        return bWriteSelect(statement, {}, nullptr, errors);
    return m_statementWriter.bWrite(kind, statement, options, errors);
}

bool CSqlDataSource::bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors) {
    const bool ranged = m_search.bKeyRangeActive();
    m_result.stopsShortForward = ranged && m_search.GetKeyRange().bNeedsRequery(KeyDirection::Forward);
    m_result.stopsShortBackward = ranged && m_search.GetKeyRange().bNeedsRequery(KeyDirection::Backward);

    const CRecordFilter* filter = withFilter && m_search.bFilterActive() ? m_search.pGetFilter() : nullptr;
    return (!ranged && !filter) ||
           m_search.GetKeyRange().bWriteCondition(condition, filter, &Layout(), errors);
}

bool CSqlDataSource::bWriteSelect(IStatement& statement, const SelectOrder& order,
                                  const IStatement* condition, CErrorContext* errors) {
    Attach(statement).SetKind(StatementKind::Select);
    return m_selectWriter.bWriteRows(order, condition, errors);
}

bool CSqlDataSource::bCountRecords(int64_t& count, CErrorContext* errors) {
    count = -1;
    Close();
    bool done = false;
    if (m_owner.bIsQuerySource() && !Connection().bIsSubSelectKind()) {
        done = bCountByReading(count, errors);
    } else {
        CTypedValue text;
        done = m_selectWriter.bWriteCount(*m_owner.pCreateStatement(), errors) &&
               bOpenAndReadFirstColumn(text, errors);
        if (done)
            count = nTextToInt64(text.GetWideText());
    }
    Close();
    return done;
}

bool CSqlDataSource::bCountByReading(int64_t& count, CErrorContext* errors) {
    if (!m_owner.bPrepareCountingSelect(*this, errors) ||
        !m_backend->bExecute(ReadOption::ForwardOnly, errors))
        return false;

    int64_t row = kNoRow;
    bool found = true;
    for (ReadMode mode = ReadMode::First; found; mode = ReadMode::Next) {
        if (!m_backend->bFetchNext(mode, 1, row, found, errors))
            return false;
    }
    count = row + 1;
    return true;
}

bool CSqlDataSource::bRereadCurrentRecord(CErrorContext* errors) {
    Close();
    const Ref<IStatement> condition = m_owner.pCreateStatement();
    return m_statementWriter.bWriteIdentifyingCondition(condition->SqlForm(), errors) &&
           bWriteSelect(*m_owner.pCreateStatement(), {}, condition.Get(), errors) && bOpen({}, errors) &&
           m_reader.bRead({ReadMode::First}, errors);
}

}  // namespace ov
