#pragma once

#include "framework/source/record_source.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {

// A record source that writes on the recordset of its current cursor, and creates its table through ADOX.
class COleDbRecordSource final : public CRecordSource {
public:
    COleDbRecordSource(CTableDescription* table, COleDbConnection& connection, CErrorContext* errors)
        : CRecordSource(table, connection, errors), m_oleDbConnection(connection) {}

    // Falls back on the count of a recordset. -1 on failure.
    bool bCountOnCurrentCursor(int64_t& count, CountOptions what, ReadOptions options) override;

private:
    Ref<ITableOwner> pCreateTableOwner() override;
    bool bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) override;
    bool bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) override;
    bool bDeleteRecord(RecordAccess access, CErrorContext* errors) override;
    bool bCountBySelecting(int64_t& count, CRecordFilter* filter);

    // The table (oledb_record_source_table.cpp).
    bool bCreateTable(TableAction action, CErrorContext* errors) override;
    bool bIsTableMissing() override;
    CWideString BuildIndexName(const CDataItem& key, CErrorContext* errors) override;
    bool bAdoxDropCreate(TableAction action);
    bool bFallBackOnSql(TableAction action, CErrorContext* errors);
    bool bWaitForTable();
    void UndoCreation(bool throughAdox);
    void Tell(MessageId message) const;

    COleDbConnection& OleDbConnection() const { return m_oleDbConnection; }

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
};

}  // namespace ov
