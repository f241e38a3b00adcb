// Adding, modifying and deleting records. The forms that an access method may replace write SQL statements.

#include "framework/source/source_writer.h"
#include "framework/ports/cursor_search.h"
#include "framework/source/auto_number.h"
#include "framework/source/record_source.h"

namespace ov {

CSourceWriter::CSourceWriter(CRecordSource& source) : CSourcePart(source) {}

CSourceWriter::~CSourceWriter() = default;

bool CSourceWriter::bAdd(WriteOptions options, RecordAccess access) {
    if (!m_source.bCheckLayout() || !bCheckNoRefusedValue() || !bCheckItems(m_source.m_errors.Get()) ||
        !m_source.bInsertRecord(options, access, m_source.m_errors.Get()))
        return false;
    const bool movesToRecord = options.bHas(WriteOption::MoveToRecord);
    if ((movesToRecord || !m_source.m_layout->bHasSavedRecord()) &&
        !m_source.StoredRecord().bRefreshCurrent())
        return false;
    if (!movesToRecord)
        m_source.StoredRecord().PinAddedRecord();
    return true;
}

bool CSourceWriter::bModify(int64_t recordNumber, WriteOptions options, RecordAccess access) {
    return m_source.bCheckNoRecordNumber(recordNumber) && m_source.bCheckLayout() && bCheckNoRefusedValue() &&
           m_source.StoredRecord().bLoadStoredRecord() && bCheckItems(m_source.m_errors.Get()) &&
           m_source.bUpdateRecord(options, access, m_source.m_errors.Get()) &&
           m_source.StoredRecord().bRefreshCurrent();
}

bool CSourceWriter::bDelete(int64_t recordNumber, RecordAccess access) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_source.bCheckLayout())
        return false;
    // A second delete must not take an identical record in place of the one that is gone.
    if (m_source.bIsCurrentRecordDeleted())
        return true;
    if (!m_source.StoredRecord().bLoadStoredRecord() ||
        !m_source.bDeleteRecord(access, m_source.m_errors.Get()))
        return false;
    m_source.m_layout->MarkCurrentDeleted();
    return true;
}

bool CRecordSource::bIsCurrentRecordDeleted() const {
    return m_layout->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
}

// A record that lacks a value that the host gave is not written: that would store the item's earlier one.
bool CSourceWriter::bCheckNoRefusedValue() const {
    const RefusedValue* refused = m_source.m_layout->pGetCurrentImage()->pGetRefusedValue();
    return !refused || m_source.bFail(ErrorId::ValueDoesNotFitItem, Site{35}, refused->item,
                                      m_source.pszGetFileName(), refused->item, refused->value);
}

bool CSourceWriter::bCheckItems(CErrorContext* errors) {
    for (const Ref<CDataItem>& item : m_source.m_layout->GetItems()) {
        if (!item->bIsComposite() && !item->bPrepareWrite(errors))
            return false;
    }
    return true;
}

bool CRecordSource::bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    return m_parts.writer.bWriteBySql(StatementKind::Insert, options, access, errors);
}

bool CRecordSource::bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    if (m_parts.writer.bWriteBySql(StatementKind::Update, options, access, errors))
        return true;
    // A deleted record is brought back, under its identifier.
    return bIsCurrentRecordDeleted() &&
           m_parts.writer.bWriteBySql(StatementKind::Insert, options | WriteOption::KeepAutoId, access,
                                      errors);
}

bool CRecordSource::bDeleteRecord(RecordAccess access, CErrorContext* errors) {
    return m_parts.writer.bWriteBySql(StatementKind::Delete, {}, access, errors);
}

bool CSourceWriter::bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access,
                                CErrorContext* errors) {
    const Ref<ICursor> cursor = m_source.Cursors().pGetDefaultCursor();
    cursor->SetAccess(access);
    const bool done = m_source.Statements().bExecuteStatement(*cursor, kind, options, errors);
    // A lock lasts as long as the statement that took it.
    if (access == RecordAccess::Unlocked || kind == StatementKind::Delete)
        cursor->Close();
    return done;
}

// A query has no statement that empties it.
bool CSourceWriter::bDeleteRowByRow() {
    const CWideString keyName = m_source.pszGetIdentifyingKeyName();
    for (ReadMode mode = ReadMode::First;; mode = ReadMode::Next) {
        bool atEnd = false;
        if (!m_source.Reader().bReadByKey({.keyName = keyName, .move = {.mode = mode}}) ||
            !m_source.Reader().bGetFound(keyName, atEnd))
            return false;
        if (atEnd)
            return true;
        if (!bDelete(0, RecordAccess::Unlocked))
            return false;
    }
}

CAutoNumber* CSourceWriter::pGetAutoNumber() {
    if (!m_autoNumber)
        m_autoNumber = MakeRef<CAutoNumber>();
    return m_autoNumber.Get();
}

void CSourceWriter::ForgetAutoNumber() {
    m_autoNumber.Reset();
}

bool CSourceWriter::bAssignNextAutoId() {
    CDataItem* item = m_source.m_layout->pFindAutoIdItem();
    CTypedValue next;
    return !item || (pGetAutoNumber()->bGetNextValue(m_source, *item, next, m_source.m_errors.Get()) &&
                     item->bSetValue(next, 0, m_source.m_errors.Get()));
}

CDataItem* CSourceWriter::pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) {
    for (const Ref<CDataItem>& item : m_source.m_layout->GetItems()) {
        // Unless the host gave it, the identifier in the record is that of an earlier read. And few databases
        // take two NULLs for duplicates.
        const bool suspect =
            item->bIsUniqueKey() && (!item->bIsAutoId() || options.bHasAny(kGivenAutoId)) &&
            (write == ChangeKind::Insert || item->bIsModified(nullptr)) &&
            (item->bHasValue(nullptr) || m_source.m_connection->GetRules().nullsAreDuplicateKeys);
        if (suspect && bTableHasValueOf(*item))
            return item.Get();
    }
    return nullptr;
}

// This only explains a failure that is already recorded, so its own failures are dropped.
bool CSourceWriter::bTableHasValueOf(CDataItem& item) {
    const Ref<ICursor> cursor = m_source.Cursors().pCreateScratchCursor();
    const Ref<CRecordFilter> filter = cursor->Search().pNewRecordFilter();
    if (!filter->bSetKeyBounds(*m_source.m_layout, &item.GetDescription(), {}, {}, nullptr,
                               RangeOption::CurrentValues, nullptr))
        return false;
    filter->SetActive(true);
    cursor->Search().SetFilter(filter.Get());
    int64_t count = 0;
    return cursor->bCountRecords(count, nullptr) && count > 0;
}

}  // namespace ov
