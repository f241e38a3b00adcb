// Where a cursor stands, and keeping its record apart from the result.
#include "sql/cursor/cursor_place.h"

namespace ov {

void CCursorPlace::ResetRecord() {
    m_result.stale |= !m_result.fresh;
    m_place = {};
    m_record = MakeRef<CRecord>();
}

bool CCursorPlace::bLoadRecord(const PinnedRow& pinned, CErrorContext* errors) {
    m_place.hasRecord = pinned.bRead(*m_record, errors);
    return m_place.hasRecord;
}

CursorRow CCursorPlace::GetCursorRow() {
    if (!m_place.hasRecord)
        return {};
    return {m_place.pin ? m_place.pin : Owner().PinRecord(*m_record), m_place.repeatCount, m_place.gone};
}

void CCursorPlace::SetCursorRow(CursorRow row) {
    m_place.hasRecord = row.record.bRead(*m_record, nullptr);
    m_place.pin = std::move(row.record);
    m_place.repeatCount = row.repeatCount;
    m_place.gone = row.gone;
}

void CCursorPlace::Pin() {
    if (m_place.hasRecord && !m_place.pin) {
        m_place.pin = Owner().PinRecord(*m_record);
        m_place.hasRecord = static_cast<bool>(m_place.pin);
    }
}

void CCursorPlace::FollowWrite(const CRecord& written, bool differs, CErrorContext* errors) {
    m_place.repeatCount = differs ? 0 : m_place.repeatCount;
    m_record->bCopyFrom(written, kWholeRecord, errors);
}

}  // namespace ov
