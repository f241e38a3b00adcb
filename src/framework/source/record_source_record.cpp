// The current record, and where its stored form is kept.
#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "framework/source/record_source.h"
#include "framework/source/source_cursors.h"

namespace ov {

Ref<CRecordImage> CRecordSource::pGetCurrentImage() const {
    return Ref<CRecordImage>(m_isOpen && m_layout ? m_layout->pGetCurrentImage() : nullptr);
}

bool CRecordSource::bRefreshCurrent() {
    m_pinnedRow.Reset();
    m_unsavedReader = nullptr;
    m_layout->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    return m_layout->bSaveCurrentRecord(m_errors.Get());
}

bool CRecordSource::bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) {
    m_largestRowSize = std::max(m_largestRowSize, m_table->nGetRecordSize());
    if (delivery == Delivery::Record || !m_layout->bHasSavedRecord())
        return bRefreshCurrent();
    m_pinnedRow.Reset();
    m_unsavedReader = &cursor;
    return true;
}

PinnedRow CRecordSource::PinRecord(const CRecord& record) {
    return {*m_rowCache, m_rowCache->nPutRecord(record, m_errors.Get())};
}

void CRecordSource::PinAddedRecord() {
    m_unsavedReader = nullptr;
    m_layout->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    m_pinnedRow = PinRecord(*m_layout->pGetCurrentRecord());
}

CursorRow CRecordSource::GetStoredRow() {
    if (m_unsavedReader)
        return m_unsavedReader->GetCursorRow();
    if (!m_layout || !m_layout->bHasSavedRecord())
        return {};
    const bool deleted = m_layout->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
    if (m_pinnedRow)
        return {m_pinnedRow, -1, deleted};  // the newest of its kind
    return {PinRecord(*m_layout->pGetSavedRecord()), m_layout->nGetRepeatCount(), deleted};
}

bool CRecordSource::bLoadStoredRecord() {
    if (!bCheckLayout())
        return false;
    if (m_layout->bHasSavedRecord() && !m_pinnedRow && !m_unsavedReader)
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return bFail(ErrorId::NoCurrentRecord, Site{32}, {}, pszGetFileName());
    m_unsavedReader = nullptr;
    return stored.record.bRead(*m_layout->pGetSavedRecord(), m_errors.Get());
}

}  // namespace ov
