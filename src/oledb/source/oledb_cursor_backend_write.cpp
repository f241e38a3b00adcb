// Adding, modifying and deleting the row of the current record on a recordset.

#include "foundation/scope.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/table_owner.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/source/oledb_cursor_backend.h"
#include "oledb/source/oledb_data_item.h"
#include "oledb/source/source_rows.h"
#include "oledb/source/write_refusal.h"
#include "oledb/statement/oledb_statement.h"

namespace ov {
namespace {

bool bIsOpen(const CAdoRecordset* rowset) {
    return rowset && rowset->bIsOpen();
}

bool bHoldsNumber(CDataItem& autoId) {
    CTypedValue value;
    int64_t number = 0;
    return autoId.bGetWholeValue(value, nullptr) && bSucceeded(value.nChangeType(ValueType::Int64)) &&
           value.nGetInt64(number) == ResultCode::Ok && number != 0;
}

}  // namespace

bool COleDbCursorBackend::bWriteRow(ChangeKind write, WriteOptions options, CErrorContext* errors) {
    switch (write) {
        case ChangeKind::Insert: return bAddRecord(options, errors);
        case ChangeKind::Update: return bUpdateRecord(options, errors);
        case ChangeKind::Delete: return bDeleteRecord(errors);
    }
    return false;
}

bool COleDbCursorBackend::bAddRecord(WriteOptions options, CErrorContext* errors) {
    if (bGivesAutoId(options) && OleDbConnection().GetQuirks().refusesGivenAutoId)
        return bFail(errors, ErrorId::AutoIdNotWritable, Site{4}, {});
    if (!m_face.Caches().bReadsTableCache() && !bIsOpen(m_rowset) && !bOpenRowsetForAdd(errors))
        return false;
    return bOnRowset(Site{2}, errors, [&] {
        m_rowset->AddNew();
        return bWriteRecord(ChangeKind::Insert, options, errors);
    });
}

bool COleDbCursorBackend::bUpdateRecord(WriteOptions options, CErrorContext* errors) {
    if (bGivesAutoId(options) && OleDbConnection().GetQuirks().refusesGivenAutoId)
        return bFail(errors, ErrorId::AutoIdNotWritable, Site{6}, {});
    if (bGivesAutoId(options) && OleDbConnection().GetQuirks().refusesChangedAutoId)
        return bFail(errors, ErrorId::AutoIdNotModifiable, Site{5}, {});
    return bOnRowset(Site{1}, errors, [&] {
        const auto write = [&] { return bWriteRecord(ChangeKind::Update, options, errors); };
        // Reading from a cache does not move the recordset.
        return m_face.Caches().bRecordCacheEnabled() ? m_rowset->AtRow(m_cursor.nGetRowPosition(), write)
                                                     : write();
    });
}

bool COleDbCursorBackend::bDeleteRecord(CErrorContext* errors) {
    return m_cursor.bIsOnDeletedRecord() || bOnRowset(Site{3}, errors, [&] {
               if (m_face.Caches().bRecordCacheEnabled())
                   m_rowset->DeleteAtRow(m_cursor.nGetRowPosition());
               else
                   m_rowset->Delete();
               return true;
           });
}

bool COleDbCursorBackend::bGivesAutoId(WriteOptions options) const {
    return options.bHasAny(kGivenAutoId) && Layout().pFindAutoIdItem();
}

// Runs a write with m_rowset standing for the recordset that holds the cursor's rows.
template <class Write>
bool COleDbCursorBackend::bOnRowset(Site site, CErrorContext* errors, const Write& write) {
    const ITableOwner* owner = m_face.Caches().bReadsTableCache() ? m_owner.pGetTableOwner() : nullptr;
    CAdoBookmarkRecordset* rows = m_rowset;
    SourceRows shared;
    if (owner) {
        // Only an OLE DB owner keeps the recordset of the rows: on any other the write finds none.
        owner->ShareRows(shared);
        rows = shared.rowset.Get();
    }
    const ScopedValue borrowed(m_rowset, rows);
    if (!bIsOpen(m_rowset))
        return bFail(errors, ErrorId::RowsetNotOpen, site, {}, m_face.pszGetKeyName());
    return bCatchErrors({errors, &Connection()}, write);
}

bool COleDbCursorBackend::bWriteRecord(ChangeKind write, WriteOptions options, CErrorContext* errors) {
    const bool isNewRow = write == ChangeKind::Insert;
    const bool stored = bCatchErrors({errors, &Connection()}, [&] {
        // An edit that is left pending would be stored by the next move.
        ScopeExit cancel([this] { m_rowset->CancelUpdate(); });
        for (const Ref<CDataItem>& item : Layout().GetItems()) {
            if (!item->bIsComposite() && !bWriteItem(*item, isNewRow, options, errors))
                return false;
        }
        m_rowset->UpdateAndCache(isNewRow);
        cancel.Dismiss();
        return true;
    });
    if (stored) {
        // For the identifiers and defaults that the database has set. Not every cursor can show them, and a
        // write that is stored must not be reported as failed.
        bReadItemValues(Layout(), nullptr);
        return true;
    }
    if (errors)
        ExplainRefusedWrite(m_owner, Connection(), *m_rowset, write, options, *errors);
    return false;
}

bool COleDbCursorBackend::bWriteItem(CDataItem& item, bool isNewRow, WriteOptions options,
                                     CErrorContext* errors) {
    CAdoField& field = m_rowset->GetField(item.nGetIndex());
    const bool isGivenAutoId = item.bIsAutoId() && options.bHasAny(kGivenAutoId);
    if (!isGivenAutoId && !field.bMayBeUpdatable())
        return true;

    if (item.bIsAutoId() && !isGivenAutoId && (isNewRow || item.bIsModified(errors))) {
        // Some providers number a row as soon as it is started, and an old row keeps its number.
        const bool providerHasOne = !options.bHas(WriteOption::NumberAutoId) &&
                                    item.bFetchFromQuery(m_face, nullptr) && bHoldsNumber(item);
        if (providerHasOne)
            return true;
        if (!m_owner.bAssignNextAutoId())
            return false;
    }
    return bWriteItemToField(item, field, isNewRow, errors);
}

}  // namespace ov
