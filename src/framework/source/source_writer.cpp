// Adding, modifying and deleting records. The forms that an access method may replace write SQL statements.

#include "framework/source/source_writer.h"
#include "framework/ports/cursor_search.h"
#include "framework/ports/driver_port.h"
#include "framework/source/auto_number.h"
#include "framework/source/record_source.h"

namespace ov {

CSourceWriter::CSourceWriter(CRecordSource& source, ISourceAccess& access, CSourceCursors& cursors,
                             CKeyedReader& reader, CSourceStatements& statements, CStoredRecord& stored)
    : CSourcePart(source),
      m_access(access),
      m_cursors(cursors),
      m_reader(reader),
      m_statements(statements),
      m_stored(stored) {}

CSourceWriter::~CSourceWriter() = default;

bool CSourceWriter::bAdd(WriteOptions options, RecordAccess access) {
    if (!m_source.bCheckLayout() || !bCheckNoRefusedValue() || !bCheckItems(m_source.pGetErrorContext()) ||
        !m_access.bInsertRecord(options, access, m_source.pGetErrorContext()))
        return false;
    const bool movesToRecord = options.bHas(WriteOption::MoveToRecord);
    if ((movesToRecord || !m_source.pGetRecordLayout()->bHasSavedRecord()) && !m_stored.bRefreshCurrent())
        return false;
    if (!movesToRecord)
        m_stored.PinAddedRecord();
    return true;
}

bool CSourceWriter::bModify(int64_t recordNumber, WriteOptions options, RecordAccess access) {
    return m_source.bCheckNoRecordNumber(recordNumber) && m_source.bCheckLayout() && bCheckNoRefusedValue() &&
           m_stored.bLoadStoredRecord() && bCheckItems(m_source.pGetErrorContext()) &&
           m_access.bUpdateRecord(options, access, m_source.pGetErrorContext()) && m_stored.bRefreshCurrent();
}

bool CSourceWriter::bDelete(int64_t recordNumber, RecordAccess access) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_source.bCheckLayout())
        return false;
    // A second delete must not take an identical record in place of the one that is gone.
    if (m_source.bIsCurrentRecordDeleted())
        return true;
    if (!m_stored.bLoadStoredRecord() || !m_access.bDeleteRecord(access, m_source.pGetErrorContext()))
        return false;
    m_source.pGetRecordLayout()->MarkCurrentDeleted();
    return true;
}

bool CRecordSource::bIsCurrentRecordDeleted() const {
    return pGetRecordLayout()->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
}

// A record that lacks a value that the host gave is not written: that would store the item's earlier one.
bool CSourceWriter::bCheckNoRefusedValue() const {
    const RefusedValue* refused = m_source.pGetRecordLayout()->pGetCurrentImage()->pGetRefusedValue();
    return !refused || m_source.bFail(ErrorId::ValueDoesNotFitItem, Site{35}, refused->item,
                                      m_source.pszGetFileName(), refused->item, refused->value);
}

bool CSourceWriter::bCheckItems(CErrorContext* errors) {
    for (const Ref<CDataItem>& item : m_source.pGetRecordLayout()->GetItems()) {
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
    const Ref<ICursor> cursor = m_cursors.pGetDefaultCursor();
    cursor->SetAccess(access);
    const bool done = m_statements.bExecuteStatement(*cursor, kind, options, errors);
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
        if (!m_reader.bReadByKey({.keyName = keyName, .move = {.mode = mode}}) ||
            !m_reader.bGetFound(keyName, atEnd))
            return false;
        if (atEnd)
            return true;
        if (!bDelete(0, RecordAccess::Unlocked))
            return false;
    }
}

CAutoNumber* CSourceWriter::pGetAutoNumber() {
    if (!m_autoNumber)
        m_autoNumber = gpDriverPort->pNewAutoNumber();
    return m_autoNumber.Get();
}

void CSourceWriter::ForgetAutoNumber() {
    m_autoNumber.Reset();
}

bool CSourceWriter::bAssignNextAutoId() {
    CDataItem* item = m_source.pGetRecordLayout()->pFindAutoIdItem();
    CTypedValue next;
    return !item || (pGetAutoNumber()->bGetNextValue(m_source, *item, next, m_source.pGetErrorContext()) &&
                     item->bSetValue(next, 0, m_source.pGetErrorContext()));
}

}  // namespace ov
