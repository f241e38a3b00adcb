// The record source as the owner of its cursors: each request goes to the part that does that work.
#include "framework/source/auto_number.h"
#include "framework/source/record_source.h"

namespace ov {

void CRecordSource::DropOwnerForCursor(const ICursor& cursor) {
    m_parts.cursors.DropOwnerForCursor(cursor);
}

Ref<CRecordLayout> CRecordSource::pCreateScratchLayout(CErrorContext* errors) {
    return m_parts.structure.pCreateScratchLayout(errors);
}

bool CRecordSource::bDescribeFromCursor(ICursor& cursor) {
    return m_parts.structure.bHasDatabaseDescription() || m_parts.structure.bDescribeFromCursor(cursor);
}

// The qualifier is quoted first, so that a failure to quote it is reported whatever the query reads.
CWideString CRecordSource::QuoteWriteTable(const IItemDescription& item, CErrorContext* errors) const {
    CWideString table = m_parts.queries.QuoteTableQualifier(item, errors);
    return m_parts.queries.bIsMultiTableQuery() ? CWideString() : table;
}

bool CRecordSource::bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) {
    return m_parts.stored.bTakeDeliveredRecord(cursor, delivery);
}

PinnedRow CRecordSource::PinRecord(const CRecord& record) {
    return m_parts.stored.PinRecord(record);
}

CursorRow CRecordSource::GetStoredRow() {
    return m_parts.stored.GetStoredRow();
}

CRecordFilter* CRecordSource::pGetCurrentFilter() const {
    return m_parts.search.pGetCurrentFilter();
}

void CRecordSource::SetCurrentFilter(CRecordFilter* filter) {
    m_parts.search.SetCurrentFilter(filter);
}

// Where a query limits its rows, its own order decides which those are. The cursor keeps the statement.
bool CRecordSource::bPrepareCountingSelect(ICursor& cursor, CErrorContext* errors) {
    const SelectOrder order{
        {}, true, m_parts.queries.bIsExternalQuery() ? ReadOption::QueryOrder : ReadOptions()};
    return m_parts.reader.bPrepareSelect(*pCreateStatement(), cursor, order, true, -1, errors);
}

bool CRecordSource::bRepositionOnRecord(ICursor& cursor, CErrorContext* errors) {
    return m_parts.repositioner.bRepositionFromCache(cursor, {ReadMode::Next, 0}, errors);
}

bool CRecordSource::bAssignNextAutoId() {
    return m_parts.writer.bAssignNextAutoId();
}

bool CRecordSource::bReadLargestAutoId(const CDataItem& item, CTypedValue& value, CErrorContext* errors) {
    return m_parts.writer.pGetAutoNumber()->bGetMaxValue(item, value, errors);
}

CDataItem* CRecordSource::pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) {
    return m_parts.statements.pFindDuplicateUniqueKey(write, options);
}

}  // namespace ov
