#pragma once

#include "framework/services/error_context.h"
#include "oledb/ado/ado_bookmark_recordset.h"
#include "oledb/ado/column_reader.h"
#include "oledb/connection/oledb_sql_statement.h"
#include "ov/record_options.h"
#include "sql/result/sql_result.h"

namespace ov {

// One statement executed through ADO, with its columns and its current row. It serves the language's SQL
// functions, and the cursor of a key for each of that cursor's executions.
class COleDbStatement final : public CSqlResult {
public:
    // The errors of its recordset are about that file.
    explicit COleDbStatement(COleDbConnection& connection, TextView fileName = {})
        : CSqlResult(connection), m_oleDbConnection(connection), m_fileName(fileName) {}
    ~COleDbStatement() override;

    bool bExecute(TextView sql, const SqlParameterList* parameters, CErrorContext* errors) override;
    // Resets, opens the statement with a cursor that reading by key can use, and describes its columns.
    bool bOpenQuery(CRecordsetStatement& statement, int32_t maxRecords, ado::LockType lock,
                    CErrorContext* errors);

    // The plain move, which shows deleted rows.
    bool bFetchNext(CErrorContext* errors) override;
    // Steps over deleted rows. Finding no row is a success, after which bIsAtEnd is true.
    bool bMove(ReadMode move, CErrorContext* errors);
    // For a caller who moves on the recordset itself.
    void SetRowPosition(int64_t position) { m_rowPosition = position; }
    void SetAtEnd(bool atEnd) { m_atEnd = atEnd; }

    // At the end of the data the buffer stays as it is.
    bool bReadColumn(CItemValueBuffer& buffer, int32_t index, CErrorContext* errors) override;
    bool bGetColumnText(CTypedValue& text, int32_t index, CErrorContext* errors) override;

    // Made on first use, and closed by a reset. One that somebody else holds by then stays open for them,
    // and the statement makes itself another.
    CAdoBookmarkRecordset& GetRecordset() {
        if (!m_recordset) [[unlikely]]
            MakeRecordset();
        return *m_recordset;
    }

private:
    void MakeRecordset();
    // The column's reader, for a buffer that takes its values as a VARIANT; null for any other.
    CColumnReader* pReaderFor(const CItemValueBuffer& buffer, int32_t index);
    // A buffer without a VARIANT takes the general read.
    bool bReadThrough(CColumnReader& reader, CItemValueBuffer& buffer, int32_t index, CErrorContext* errors);
    bool bReleaseRowset(CErrorContext* errors) override;
    bool bBuildColumnDescriptors(CErrorContext* errors) override;
    void TakeRows(bool open);
    // Also describes the columns.
    bool bTakeResult(bool open, CErrorContext* errors);
    ReportTo To(CErrorContext* errors) const { return {errors, &GetConnection()}; }

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
    const CWideString m_fileName;
    Ref<CAdoBookmarkRecordset> m_recordset;
    std::vector<CColumnReader> m_readers;  // one for each column of the rowset that was opened last
};

}  // namespace ov
