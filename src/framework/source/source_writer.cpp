// Adding, modifying and deleting records. The forms that an access method may replace write SQL statements.

#include "framework/source/source_writer.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_layout.h"
#include "framework/source/auto_number.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_statements.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"

namespace ov {

CSourceWriter::CSourceWriter(CSourceContext& context, ISourceAccess& access, const CSourceQuery& queries,
                             const CSourceStructure& structure, CSourceCursors& cursors, CKeyedReader& reader,
                             CSourceStatements& statements, CStoredRecord& stored)
    : CSourcePart(context),
      m_access(access),
      m_queries(queries),
      m_structure(structure),
      m_cursors(cursors),
      m_reader(reader),
      m_statements(statements),
      m_stored(stored) {}

CSourceWriter::~CSourceWriter() = default;

bool CSourceWriter::bAdd(WriteOptions options, RecordAccess access) {
    if (!m_structure.bCheckLayout() || !bCheckNoRefusedValue() ||
        !bCheckItems(m_context.pGetErrorContext()) ||
        !m_access.bInsertRecord(options, access, m_context.pGetErrorContext()))
        return false;
    const bool movesToRecord = options.bHas(WriteOption::MoveToRecord);
    // Moving to the record makes it the saved one. An add that does not move leaves an existing
    // saved record alone, since it belongs to the place where reading stands. With no saved record
    // yet, the new one is saved and then pinned as well. That order matters: bRefreshCurrent calls
    // Forget, which would let go of a row pinned earlier.
    if ((movesToRecord || !m_structure.pGetLayout()->bHasSavedRecord()) && !m_stored.bRefreshCurrent())
        return false;
    if (!movesToRecord)
        m_stored.PinAddedRecord();
    return true;
}

bool CSourceWriter::bModify(int64_t recordNumber, WriteOptions options, RecordAccess access) {
    // The order carries the work. bLoadStoredRecord puts the values from before the host's edits
    // into the saved record, so that the access method can find the row by them. Only after the
    // update does bRefreshCurrent replace them with the new ones; doing so earlier would lose what
    // identifies the row.
    return m_context.bCheckNoRecordNumber(recordNumber) && m_structure.bCheckLayout() &&
           bCheckNoRefusedValue() && m_stored.bLoadStoredRecord() &&
           bCheckItems(m_context.pGetErrorContext()) &&
           m_access.bUpdateRecord(options, access, m_context.pGetErrorContext()) &&
           m_stored.bRefreshCurrent();
}

bool CSourceWriter::bDelete(int64_t recordNumber, RecordAccess access) {
    if (!m_context.bCheckNoRecordNumber(recordNumber) || !m_structure.bCheckLayout())
        return false;
    // A second delete must not take an identical record in place of the one that is gone.
    if (m_structure.bIsCurrentRecordDeleted())
        return true;
    // Unlike bAdd and bModify, no item values are checked, because a delete stores none.
    if (!m_stored.bLoadStoredRecord() || !m_access.bDeleteRecord(access, m_context.pGetErrorContext()))
        return false;
    // Marked only after success, so a failed delete can be tried again, while a repeated one ends
    // at the test above.
    m_structure.pGetLayout()->MarkCurrentDeleted();
    return true;
}

// A record that lacks a value that the host gave is not written: that would store the item's earlier one.
bool CSourceWriter::bCheckNoRefusedValue() const {
    const RefusedValue* refused = m_structure.pGetLayout()->pGetCurrentImage()->pGetRefusedValue();
    return !refused || m_context.bFail(ErrorId::ValueDoesNotFitItem, Site{35}, refused->item,
                                       m_context.pszGetFileName(), refused->item, refused->value);
}

bool CSourceWriter::bCheckItems(CErrorContext* errors) {
    // Composite items are passed over, and the first item that cannot be prepared ends the check,
    // before the access method is called.
    for (const Ref<CDataItem>& item : m_structure.pGetLayout()->GetItems()) {
        if (!item->bIsComposite() && !item->bPrepareWrite(errors))
            return false;
    }
    return true;
}

bool CSourceWriter::bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access,
                                CErrorContext* errors) {
    const Ref<ICursor> cursor = m_cursors.pGetDefaultCursor();
    // The default cursor serves one write after another, so the access is set each time and
    // nothing carries over from the previous statement.
    cursor->SetAccess(access);
    const bool done = m_statements.bExecuteStatement(*cursor, kind, options, errors);
    // A lock lasts as long as the statement that took it.
    if (access == RecordAccess::Unlocked || kind == StatementKind::Delete)
        cursor->Close();
    return done;
}

// A query has no statement that empties it.
bool CSourceWriter::bDeleteRowByRow() {
    const CWideString keyName = m_context.pszGetIdentifyingKeyName();
    // With two records the moves are First, delete, Next, delete, Next, and the last one reports
    // the end. An empty result reports it on First, which is also a success. Each Next goes on
    // from a record that has just been deleted.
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
    // Made on first use and kept until ForgetAutoNumber.
    if (!m_autoNumber)
        m_autoNumber = MakeRef<CAutoNumber>(m_context, m_structure, m_queries);
    return m_autoNumber.Get();
}

void CSourceWriter::ForgetAutoNumber() {
    m_autoNumber.Reset();
}

// The layout must be built already, as it is not checked here. A record without an automatic item
// needs no number, which counts as success.
bool CSourceWriter::bAssignNextAutoId() {
    CDataItem* item = m_structure.pGetLayout()->pFindAutoIdItem();
    CTypedValue next;
    return !item || (pGetAutoNumber()->bGetNextValue(*item, next, m_context.pGetErrorContext()) &&
                     item->bSetValue(next, 0, m_context.pGetErrorContext()));
}

}  // namespace ov
