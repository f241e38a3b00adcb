// Positions that the host saves, restores and compares.
#include "framework/source/saved_positions.h"
#include "framework/ports/cursor_position.h"

#include <algorithm>

#include "foundation/values/value_operations.h"
#include "framework/record/record_layout.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"

namespace ov {
namespace {

// One series for all sources, so that a position can never be taken for another file's. Under the module
// lock.
int32_t gnNextPositionId = 1;

// The row that was the current record when the position was saved.
const PinnedRow& RecordOf(const ISavedPosition& position) {
    return position.GetSecondRow() ? position.GetSecondRow() : position.GetRow();
}

// A NULL equals nothing.
bool bHaveEqualValues(const CRecord& first, const CRecord& second, const CDataItem& item) {
    if (item.bIsComposite()) {
        return std::ranges::all_of(item.GetComponents(), [&](const Ref<CDataItem>& component) {
            return bHaveEqualValues(first, second, *component);
        });
    }
    CTypedValue firstValue;
    CTypedValue secondValue;
    first.GetItemValue(firstValue, item);
    second.GetItemValue(secondValue, item);
    return bValuesEqual(firstValue, secondValue);
}

}  // namespace

bool CSavedPositions::bSavePosition(int32_t& id, TextView keyName) {
    if (!m_structure.pGetLayout())
        return m_context.bFail(ErrorId::NoCurrentRecord, Site{3}, keyName, m_context.pszGetFileName());
    const Ref<ISavedPosition> position = m_cursors.pFindOrCreateCursor(keyName)->Position().pSavePosition();
    position->SetName(keyName);
    position->PinSecondRow(m_stored.GetPinnedRow());

    m_positions.emplace(gnNextPositionId, position);
    id = gnNextPositionId++;
    return true;
}

bool CSavedPositions::bRestorePosition(int32_t id, CWideString& keyName, bool keep, RestoreOptions options) {
    const auto entry = m_positions.find(id);
    if (entry == m_positions.end())
        return m_context.bFail(ErrorId::UnknownPosition, Site{2});
    const Ref<ISavedPosition> position = entry->second;
    if (!keep)
        m_positions.erase(entry);

    keyName = position->pszGetName();
    m_cursors.SetCurrent(position->pGetSource());
    if (!position->bRestore(options, m_context.pGetErrorContext()))
        return false;
    if (!position->GetSecondRow())
        return true;

    // The cursor is back on its own record, but the current one was a record just added.
    m_stored.SetPinnedRow(position->GetSecondRow());
    return m_stored.bLoadStoredRecord() &&
           m_structure.pGetLayout()->bRestoreCurrentRecord(m_context.pGetErrorContext());
}

bool CSavedPositions::bComparePositions(int32_t firstId, int32_t secondId, bool& same) {
    same = firstId == secondId;
    if (same)
        return true;
    const auto first = m_positions.find(firstId);
    if (first == m_positions.end())
        return m_context.bFail(ErrorId::UnknownPosition, Site{19});
    const auto second = m_positions.find(secondId);
    if (second == m_positions.end())
        return m_context.bFail(ErrorId::UnknownPosition, Site{20});

    same = bHoldSameRecord(*first->second, *second->second);
    return true;
}

bool CSavedPositions::bHoldSameRecord(const ISavedPosition& first, const ISavedPosition& second) const {
    // Only row numbers tell twins apart, but they can be compared within one result only.
    if (first.pGetSource() == second.pGetSource() && first.nGetRowNumber() >= 0 &&
        second.nGetRowNumber() >= 0 && !first.GetSecondRow() && !second.GetSecondRow())
        return first.nGetRowNumber() == second.nGetRowNumber();
    if (RecordOf(first).bIsSameRow(RecordOf(second)))
        return true;

    // Somebody else may have modified the record between the two.
    const CItemDescription* key = m_context.pGetIdentifyingKey();
    const CDataItem* item = key && key->bIsUniqueKey() ? m_structure.pGetLayout()->pFindItem(*key) : nullptr;
    const Ref<CRecord> firstRecord = MakeRef<CRecord>();
    const Ref<CRecord> secondRecord = MakeRef<CRecord>();
    return item && RecordOf(first).bRead(*firstRecord, m_context.pGetErrorContext()) &&
           RecordOf(second).bRead(*secondRecord, m_context.pGetErrorContext()) &&
           bHaveEqualValues(*firstRecord, *secondRecord, *item);
}

}  // namespace ov
