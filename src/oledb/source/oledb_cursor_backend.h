// The back end of a cursor on an ADO recordset, which it also writes through.
#pragma once

#include "framework/ports/cursor_owner.h"
#include "framework/services/error_context.h"
#include "oledb/source/row_reader.h"
#include "sql/cursor/backend_owner.h"
#include "sql/cursor/cursor_backend.h"

namespace ov {

class CAdoBookmarkRecordset;
class CConnectionBase;
class COleDbConnection;
class COleDbStatement;
class ICursor;

// Made by the connection with its cursor, which owns it; the cursor's owner and the connection outlive both.
class COleDbCursorBackend final : public ICursorBackend {
public:
    COleDbCursorBackend(ICursorOwner& owner, IBackendOwner& cursor, COleDbConnection& connection);
    ~COleDbCursorBackend() override;

    // Running the statement and moving on the recordset.
    bool bExecute(ReadOptions options, CErrorContext* errors) override;
    bool bHasResult() const override;
    void CloseResult() override;
    bool bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found, CErrorContext* errors) override;
    bool bCanMovePrevious() const override;
    bool bGetBookmark(CSavedPosition& position) override;
    bool bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) override;
    void RefreshHint() override;
    bool bStoresEmptyTextAsNull() const override;
    bool bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) override;
    bool bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) override;
    bool bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) override;
    bool bGetRecordCount(int64_t& count, CErrorContext* errors) override;
    // The recordset, to the table owner; none when nothing has run since the last reset.
    void ShareRows(SourceRows& rows) const override;

    // Writes on the recordset (oledb_cursor_backend_write.cpp). A cursor with a record cache reaches the row
    // by its row position, and one that reads the table's cache writes on the table owner's rowset.
    bool bWriteRow(ChangeKind write, WriteOptions options, CErrorContext* errors) override;

private:
    using Site = SiteIn<SourceFile::OleDbQuery>;

    // There is one from the moment that the result is described.
    CRecordLayout& Layout() const { return *m_owner.pGetRecordLayout(); }
    COleDbConnection& OleDbConnection() const { return m_oleDbConnection; }
    CConnectionBase& Connection() const;
    // A record limit of 0 is none.
    bool bOpenRowset(ReadOptions options, int32_t recordLimit, CErrorContext* errors);
    // For a cursor that has no rowset to add to: opens one that holds as few rows as it can, and stays on its
    // record.
    bool bOpenRowsetForAdd(CErrorContext* errors);
    bool bMoveRowset(ReadMode mode, int64_t count, int64_t& row);

    bool bAddRecord(WriteOptions options, CErrorContext* errors);
    bool bUpdateRecord(WriteOptions options, CErrorContext* errors);
    bool bDeleteRecord(CErrorContext* errors);

    bool bGivesAutoId(WriteOptions options) const;
    template <class Write>
    bool bOnRowset(Site site, CErrorContext* errors, const Write& write);
    bool bWriteRecord(ChangeKind write, WriteOptions options, CErrorContext* errors);
    bool bWriteItem(CDataItem& item, bool isNewRow, WriteOptions options, CErrorContext* errors);

    // Reports with the name of the file and, if there is one, of the item.
    template <class... Args>
    bool bFail(CErrorContext* errors, ErrorId id, ov::Site site, TextView itemName,
               const Args&... args) const {
        return bReport({errors, &Connection()}, id, site, OnItem{m_owner.pszGetFileName(), itemName},
                       args...);
    }

    ICursorOwner& m_owner;
    IBackendOwner& m_cursor;
    ICursor& m_face;  // the same cursor, as the framework sees it
    COleDbConnection& m_oleDbConnection;
    Ref<COleDbStatement> m_result;  // made at the first open, and from then the cursor's result
    CAdoBookmarkRecordset* m_rowset = nullptr;
    CRowReader m_reader;  // of m_rowset, when that is the cursor's own
};

}  // namespace ov
