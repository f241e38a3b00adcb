// Running a cursor's statement through ADO, and moving on the recordset.
#include "oledb/source/oledb_query.h"

#include "framework/driver/driver.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/typed_value_buffer.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/source/source_rows.h"
#include "oledb/statement/oledb_statement.h"
#include "sql/cursor/saved_position.h"

namespace ov {

COleDbQuery::COleDbQuery(CRecordSource& source, COleDbConnection& connection)
    : CSqlDataSource(source, *this), m_oleDbConnection(connection) {}
COleDbQuery::~COleDbQuery() = default;

void COleDbQuery::ShareRows(SourceRows& rows) const {
    rows.rowset = Ref<CAdoBookmarkRecordset>(m_rowset);
}

CConnectionBase& COleDbQuery::Connection() const {
    return m_oleDbConnection;
}

bool COleDbQuery::bStoresEmptyTextAsNull() const {
    return OleDbConnection().GetQuirks().storesEmptyTextAsNull;
}

bool COleDbQuery::bExecute(ReadOptions options, CErrorContext* errors) {
    return bOpenRowset(options, CAdoRecordset::kNoRecordLimit, errors);
}

bool COleDbQuery::bOpenRowset(ReadOptions options, int32_t recordLimit, CErrorContext* errors) {
    if (!m_result)
        m_result = MakeRef<COleDbStatement>(OleDbConnection(), Source().pszGetFileName());
    m_resultSet = m_result;
    m_rowset = nullptr;
    m_reader.Forget();
    if (m_statement->bIsEmpty())
        return true;

    // Every statement that the cursor is given was made by the source's connection.
    CRecordsetStatement* statement = m_statement->pGetRecordsetForm();
    if (!statement || &statement->GetConnection() != &Connection())
        return bFail(errors, ErrorId::InternalError, Site{7}, {}, SourceFile::OleDbQuery, 7);
    statement->SetForwardOnly(options.bHas(ReadOption::ForwardOnly));
    if (!m_result->bOpenQuery(*statement, recordLimit, eLockTypeFor(eGetAccess()), errors))
        return false;
    m_rowset = &m_result->GetRecordset();
    return true;
}

bool COleDbQuery::bOpenRowsetForAdd(CErrorContext* errors) {
    LeaveResult();
    const Ref<IStatement> statement = Source().pCreateStatement();
    CQueryDescription* query = Source().pGetQueryDescription();
    bool oneRecord = true;
    const bool written =
        query ? Attach(*statement).bBuildForNewRows(*query, !Source().bIsUnparsedQuery(), oneRecord, errors)
              : bWriteSelect(*statement, {}, nullptr, errors);
    return written && bOpenRowset({}, oneRecord ? 1 : CAdoRecordset::kNoRecordLimit, errors);
}

bool COleDbQuery::bHasResult() const {
    return m_rowset && m_rowset->bIsOpen();
}

void COleDbQuery::CloseResult() {
    m_rowset = nullptr;
    m_reader.Forget();
    if (m_resultSet)
        m_resultSet->bReset(nullptr);
}

void COleDbQuery::RefreshHint() {
    if (m_rowset)
        m_rowset->StartCaching();
}

bool COleDbQuery::bCanMovePrevious() const {
    return bHasResult() && m_rowset->bSupportsMovePrevious();
}

// Single steps pass over deleted rows and, while a cache fills, note each row's bookmark; longer moves are
// the provider's. In line in the fetch below, its one caller, through which every row passes.
[[gnu::always_inline]] inline bool COleDbQuery::bMoveRowset(ReadMode mode, int64_t count, int64_t& row) {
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

bool COleDbQuery::bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found, CErrorContext* errors) {
    found = false;
    if (!bHasResult())
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, pszGetKeyName());
    return bCatchErrors({errors, &Connection()}, [&] { found = bMoveRowset(mode, count, row); });
}

bool COleDbQuery::bGetRecordCount(int64_t& count, CErrorContext* errors) {
    return bHasResult() &&
           bCatchErrors({errors, &Connection()}, [&] { count = m_rowset->nGetRecordCount(); });
}

// A cursor that reads the table's cache writes on the owner's rowset, whose fields this reader must not keep.
bool COleDbQuery::bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) {
    if (!m_rowset || Caches().bReadsTableCache())
        return bReadEachItem(layout, errors);
    return m_reader.bReadRow(layout, *m_rowset, *this, Connection(), errors);
}

bool COleDbQuery::bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) {
    if (!m_rowset) [[unlikely]]
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, pszGetKeyName());
    return CColumnReader::bReadInGeneral(*m_rowset, column, buffer, Connection(), errors);
}

bool COleDbQuery::bReadColumnText(CTypedValue& text, int column, CErrorContext* errors) {
    const Ref<CItemValueBuffer> buffer = pNewTypedValueBuffer(Connection(), nullptr, ValueType::RefText);
    return bReadColumnValue(*buffer, column, errors) && buffer->bGetValue(text);
}

// The field serves only while the recordset stands on the current record, and the memo is as it was read.
bool COleDbQuery::bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) {
    // The field would save an 8-bit memo as UTF-16, which could not be loaded into it again.
    if (memo.nGetType() == ItemType::TextMemo || Caches().bRecordCacheEnabled() ||
        !Position().bStandsOn(*Layout().pGetSavedRecord()) || memo.bIsModified(errors))
        return memo.bSaveToFile(path, errors);
    return bCatchErrors({errors, &Connection()},
                        [&] { m_rowset->GetField(memo.nGetIndex()).SaveToFile(path); });
}

// A position without a bookmark is still good: it is found again by its key.
bool COleDbQuery::bGetBookmark(CSavedPosition& position) {
    return bHasResult() && m_rowset->bSupportsBookmark() &&
           bCatchErrors(nullptr, [&] { position.SetBookmark(m_rowset->GetBookmark()); });
}

bool COleDbQuery::bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) {
    if (!bHasResult())
        return bFail(errors, ErrorId::RowsetNotOpen, Site{0}, {}, pszGetKeyName());
    return bCatchErrors({errors, &Connection()}, [&] { m_rowset->SetBookmark(position.GetBookmark()); });
}

}  // namespace ov
