// Running a cursor's statement through ADO, and moving on the recordset.
#include "oledb/source/oledb_cursor_backend.h"

#include "oledb/connection/oledb_connection.h"
#include "oledb/source/source_rows.h"
#include "oledb/statement/oledb_statement.h"
#include "sql/cursor/saved_position.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

Ref<ICursor> COleDbConnection::pNewCursor(ICursorOwner& owner) {
    return MakeRef<CSqlDataSource>(owner, *this,
                                   [&](IBackendOwner& cursor) -> std::unique_ptr<ICursorBackend> {
                                       return std::make_unique<COleDbCursorBackend>(owner, cursor, *this);
                                   });
}

// The cursor is being made: the face that it shows the framework is, but not its parts.
COleDbCursorBackend::COleDbCursorBackend(ICursorOwner& owner, IBackendOwner& cursor,
                                         COleDbConnection& connection)
    : m_owner(owner), m_cursor(cursor), m_face(cursor.Cursor()), m_oleDbConnection(connection) {}
COleDbCursorBackend::~COleDbCursorBackend() = default;

void COleDbCursorBackend::ShareRows(SourceRows& rows) const {
    rows.rowset = Ref<CAdoBookmarkRecordset>(m_rowset);
}

CConnectionBase& COleDbCursorBackend::Connection() const {
    return m_oleDbConnection;
}

bool COleDbCursorBackend::bStoresEmptyTextAsNull() const {
    return OleDbConnection().GetQuirks().storesEmptyTextAsNull;
}

bool COleDbCursorBackend::bExecute(ReadOptions options, CErrorContext* errors) {
    return bOpenRowset(options, CAdoRecordset::kNoRecordLimit, errors);
}

bool COleDbCursorBackend::bOpenRowset(ReadOptions options, int32_t recordLimit, CErrorContext* errors) {
    if (!m_result)
        m_result = MakeRef<COleDbStatement>(OleDbConnection(), m_owner.pszGetFileName());
    m_cursor.AdoptResult(*m_result);
    m_rowset = nullptr;
    m_reader.Forget();
    IStatement& attached = *m_face.pGetStatement();
    if (attached.bIsEmpty())
        return true;

    // Every statement that the cursor is given was made by the source's connection.
    CRecordsetStatement* statement = attached.SqlForm().pGetRecordsetForm();
    if (!statement || &statement->GetConnection() != &Connection())
        return bFail(errors, ErrorId::InternalError, Site{7}, {}, SourceFile::OleDbQuery, 7);
    statement->SetForwardOnly(options.bHas(ReadOption::ForwardOnly));
    if (!m_result->bOpenQuery(*statement, recordLimit, eLockTypeFor(m_face.eGetAccess()), errors))
        return false;
    m_rowset = &m_result->GetRecordset();
    return true;
}

bool COleDbCursorBackend::bOpenRowsetForAdd(CErrorContext* errors) {
    bool oneRecord = true;
    return m_cursor.bAttachSelectForAdd(oneRecord, errors) &&
           bOpenRowset({}, oneRecord ? 1 : CAdoRecordset::kNoRecordLimit, errors);
}

bool COleDbCursorBackend::bHasResult() const {
    return m_rowset && m_rowset->bIsOpen();
}

void COleDbCursorBackend::CloseResult() {
    m_rowset = nullptr;
    m_reader.Forget();
}

void COleDbCursorBackend::RefreshHint() {
    if (m_rowset)
        m_rowset->StartCaching();
}

bool COleDbCursorBackend::bCanMovePrevious() const {
    return bHasResult() && m_rowset->bSupportsMovePrevious();
}

// Single steps pass over deleted rows and, while a cache fills, note each row's bookmark; longer moves are
// the provider's. In line in the fetch below, its one caller, through which every row passes.
[[gnu::always_inline]] inline bool COleDbCursorBackend::bMoveRowset(ReadMode mode, int64_t count,
                                                                    int64_t& row) {
    CAdoBookmarkRecordset& rowset = *m_rowset;
    const bool single = count == 1;
    switch (mode) {
        case ReadMode::Next:
            if (!(single ? rowset.bReadNext() : rowset.bMoveRelative(count)))
                return false;
            row += count;
            break;
        case ReadMode::Previous:
            if (!(single ? rowset.bReadPrevious() : rowset.bMoveRelative(-count)))
                return false;
            row -= count;
            break;
        case ReadMode::First:
            if (count < 1 || !rowset.bReadFirst() || (!single && !rowset.bMoveRelative(count - 1)))
                return false;
            row = count - 1;
            break;
        case ReadMode::Last:
            if (count < 1 || !rowset.bReadLast() || (!single && !rowset.bMoveRelative(1 - count)))
                return false;
            row = rowset.nGetRecordCount() - count;
            break;
    }
    return true;
}

bool COleDbCursorBackend::bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found,
                                     CErrorContext* errors) {
    found = false;
    if (!bHasResult())
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, m_face.pszGetKeyName());
    return bCatchErrors({errors, &Connection()}, [&] { found = bMoveRowset(mode, count, row); });
}

bool COleDbCursorBackend::bGetRecordCount(int64_t& count, CErrorContext* errors) {
    return bHasResult() &&
           bCatchErrors({errors, &Connection()}, [&] { count = m_rowset->nGetRecordCount(); });
}

// A cursor that reads the table's cache writes on the owner's rowset, whose fields this reader must not keep.
bool COleDbCursorBackend::bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) {
    if (!m_rowset || m_face.Caches().bReadsTableCache())
        return m_cursor.bReadEachItem(layout, errors);
    return m_reader.bReadRow(layout, *m_rowset, m_face, Connection(), errors);
}

bool COleDbCursorBackend::bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) {
    if (!m_rowset) [[unlikely]]
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, m_face.pszGetKeyName());
    return CColumnReader::bReadInGeneral(*m_rowset, column, buffer, Connection(), errors);
}

// The field serves only while the recordset stands on the current record, and the memo is as it was read.
bool COleDbCursorBackend::bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) {
    // The field would save an 8-bit memo as UTF-16, which could not be loaded into it again.
    if (memo.nGetType() == ItemType::TextMemo || m_face.Caches().bRecordCacheEnabled() ||
        !m_face.Position().bStandsOn(*Layout().pGetSavedRecord()) || memo.bIsModified(errors))
        return memo.bSaveToFile(path, errors);
    return bCatchErrors({errors, &Connection()},
                        [&] { m_rowset->GetField(memo.nGetIndex()).SaveToFile(path); });
}

// A position without a bookmark is still good: it is found again by its key.
bool COleDbCursorBackend::bGetBookmark(CSavedPosition& position) {
    return bHasResult() && m_rowset->bSupportsBookmark() &&
           bCatchErrors(nullptr, [&] { position.SetBookmark(m_rowset->GetBookmark()); });
}

bool COleDbCursorBackend::bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) {
    if (!bHasResult())
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, m_face.pszGetKeyName());
    return bCatchErrors({errors, &Connection()}, [&] { m_rowset->SetBookmark(position.GetBookmark()); });
}

}  // namespace ov
