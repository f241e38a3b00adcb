// The cursor of one key on an ADO recordset, which it also writes through.
#pragma once

#include "oledb/source/row_reader.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

class CAdoBookmarkRecordset;
class COleDbConnection;
class COleDbStatement;

// It is the cursor's access method: the base calls it as an IResultAccess.
class COleDbQuery final : private IResultAccess, public CSqlDataSource {
public:
    // `connection` is the source's, which made the cursor.
    COleDbQuery(CRecordSource& source, COleDbConnection& connection);
    ~COleDbQuery() override;

private:
    using Site = SiteIn<SourceFile::OleDbQuery>;

    // As the cursor's access method: running the statement and moving on the recordset.
    CConnectionBase& Connection() const override;
    bool bExecute(ReadOptions options, CErrorContext* errors) override;
    bool bHasResult() const override;
    void CloseResult() override;
    bool bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found, CErrorContext* errors) override;
    bool bCanMovePrevious() const override;
    bool bReadColumnText(CTypedValue& text, int column, CErrorContext* errors) override;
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

    // Writes on the recordset (oledb_query_write.cpp). The record source has put the cursor on the record,
    // and afterwards tells every cursor, cache and index. A cursor with a record cache reaches the row by
    // nGetRowPosition, and one that reads the table's cache writes on the table owner's rowset.
    bool bAddRecord(WriteOptions options, CErrorContext* errors) override;
    bool bWriteRecordAtPosition(WriteOptions options, CErrorContext* errors) override;
    bool bDeleteCurrentRecord(CErrorContext* errors) override;

    COleDbConnection& OleDbConnection() const { return m_oleDbConnection; }
    // A record limit of 0 is none.
    bool bOpenRowset(ReadOptions options, int32_t recordLimit, CErrorContext* errors);
    // For a cursor that has no rowset to add to: opens one that holds as few rows as it can, and stays on its
    // record.
    bool bOpenRowsetForAdd(CErrorContext* errors);
    bool bMoveRowset(ReadMode mode, int64_t count, int64_t& row);

    bool bGivesAutoId(WriteOptions options) const;
    template <class Write>
    bool bOnRowset(Site site, CErrorContext* errors, const Write& write);
    bool bWriteRecord(ChangeKind write, WriteOptions options, CErrorContext* errors);
    bool bWriteItem(CDataItem& item, bool isNewRow, WriteOptions options, CErrorContext* errors);

    COleDbConnection& m_oleDbConnection;  // the source's, which outlives its cursors
    Ref<COleDbStatement> m_result;        // made at the first open, and from then the base's result
    CAdoBookmarkRecordset* m_rowset = nullptr;
    CRowReader m_reader;  // of m_rowset, when that is the cursor's own
};

}  // namespace ov
