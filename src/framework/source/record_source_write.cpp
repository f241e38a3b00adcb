// Adding, modifying and deleting records. The forms that an access method may replace write SQL statements.

#include "framework/ports/driver_port.h"
#include "framework/source/auto_number.h"
#include "framework/source/record_source.h"

namespace ov {

bool CRecordSource::bAdd(WriteOptions options, RecordAccess access) {
    if (!bCheckLayout() || !bCheckNoRefusedValue() || !bCheckItems(m_errors.Get()) ||
        !bInsertRecord(options, access, m_errors.Get()))
        return false;
    const bool movesToRecord = options.bHas(WriteOption::MoveToRecord);
    if ((movesToRecord || !m_layout->bHasSavedRecord()) && !bRefreshCurrent())
        return false;
    if (!movesToRecord)
        PinAddedRecord();
    return true;
}

bool CRecordSource::bModify(int64_t recordNumber, WriteOptions options, RecordAccess access) {
    return bCheckNoRecordNumber(recordNumber) && bCheckLayout() && bCheckNoRefusedValue() &&
           bLoadStoredRecord() && bCheckItems(m_errors.Get()) &&
           bUpdateRecord(options, access, m_errors.Get()) && bRefreshCurrent();
}

bool CRecordSource::bDelete(int64_t recordNumber, RecordAccess access) {
    if (!bCheckNoRecordNumber(recordNumber) || !bCheckLayout())
        return false;
    // A second delete must not take an identical record in place of the one that is gone.
    if (bIsCurrentRecordDeleted())
        return true;
    if (!bLoadStoredRecord() || !bDeleteRecord(access, m_errors.Get()))
        return false;
    m_layout->MarkCurrentDeleted();
    return true;
}

bool CRecordSource::bIsCurrentRecordDeleted() const {
    return m_layout->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
}

// A record that lacks a value that the host gave is not written: that would store the item's earlier one.
bool CRecordSource::bCheckNoRefusedValue() const {
    const RefusedValue* refused = m_layout->pGetCurrentImage()->pGetRefusedValue();
    return !refused || bFail(ErrorId::ValueDoesNotFitItem, Site{35}, refused->item, pszGetFileName(),
                             refused->item, refused->value);
}

bool CRecordSource::bCheckItems(CErrorContext* errors) {
    for (const Ref<CDataItem>& item : m_layout->GetItems()) {
        if (!item->bIsComposite() && !item->bPrepareWrite(errors))
            return false;
    }
    return true;
}

bool CRecordSource::bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    return bWriteBySql(StatementKind::Insert, options, access, errors);
}

bool CRecordSource::bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    if (bWriteBySql(StatementKind::Update, options, access, errors))
        return true;
    // A deleted record is brought back, under its identifier.
    return bIsCurrentRecordDeleted() &&
           bWriteBySql(StatementKind::Insert, options | WriteOption::KeepAutoId, access, errors);
}

bool CRecordSource::bDeleteRecord(RecordAccess access, CErrorContext* errors) {
    return bWriteBySql(StatementKind::Delete, {}, access, errors);
}

bool CRecordSource::bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access,
                                CErrorContext* errors) {
    const Ref<ICursor> cursor = pGetDefaultCursor();
    cursor->SetAccess(access);
    const bool done = bExecuteStatement(*cursor, kind, options, errors);
    // A lock lasts as long as the statement that took it.
    if (access == RecordAccess::Unlocked || kind == StatementKind::Delete)
        cursor->Close();
    return done;
}

// A query has no statement that empties it.
bool CRecordSource::bDeleteRowByRow() {
    const CWideString keyName = pszGetIdentifyingKeyName();
    for (ReadMode mode = ReadMode::First;; mode = ReadMode::Next) {
        bool atEnd = false;
        if (!bReadByKey({.keyName = keyName, .move = {.mode = mode}}) || !bGetFound(keyName, atEnd))
            return false;
        if (atEnd)
            return true;
        if (!bDelete(0, RecordAccess::Unlocked))
            return false;
    }
}

CAutoNumber* CRecordSource::pGetAutoNumber() {
    if (!m_autoNumber)
        m_autoNumber = gpDriverPort->pNewAutoNumber();
    return m_autoNumber.Get();
}

bool CRecordSource::bAssignNextAutoId() {
    CDataItem* item = m_layout->pFindAutoIdItem();
    CTypedValue next;
    return !item || (pGetAutoNumber()->bGetNextValue(*this, *item, next, m_errors.Get()) &&
                     item->bSetValue(next, 0, m_errors.Get()));
}

CDataItem* CRecordSource::pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) {
    for (const Ref<CDataItem>& item : m_layout->GetItems()) {
        // Unless the host gave it, the identifier in the record is that of an earlier read. And only SQL
        // Server takes two NULLs for duplicates.
        const bool suspect = item->bIsUniqueKey() && (!item->bIsAutoId() || options.bHasAny(kGivenAutoId)) &&
                             (write == ChangeKind::Insert || item->bIsModified(nullptr)) &&
                             (item->bHasValue(nullptr) || m_connection->bIsSqlServer());
        if (suspect && bTableHasValueOf(*item))
            return item.Get();
    }
    return nullptr;
}

// This only explains a failure that is already recorded, so its own failures are dropped.
bool CRecordSource::bTableHasValueOf(CDataItem& item) {
    const Ref<ICursor> cursor = pCreateScratchCursor();
    const Ref<CRecordFilter> filter = cursor->pNewRecordFilter();
    if (!filter->bSetKeyBounds(*m_layout, &item.GetDescription(), {}, {}, nullptr, RangeOption::CurrentValues,
                               nullptr))
        return false;
    filter->SetActive(true);
    cursor->SetFilter(filter.Get());
    int64_t count = 0;
    return cursor->bCountRecords(count, nullptr) && count > 0;
}

}  // namespace ov
