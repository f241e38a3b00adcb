// The cursor of one key, as far as SQL alone can take it. An access method derives from it, and runs the
// statement and moves on the result as its IResultAccess. What each public operation promises is told in
// ICursor and its faces.
#pragma once

#include <span>

#include "framework/description/table_description.h"
#include "framework/filter/search_value.h"
#include "framework/ports/cursor.h"
#include "framework/ports/cursor_owner.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "sql/cursor/cursor_caches.h"
#include "sql/cursor/cursor_positions.h"
#include "sql/cursor/cursor_reader.h"
#include "sql/cursor/cursor_search.h"
#include "sql/cursor/result_access.h"
#include "sql/cursor/select_writer.h"
#include "sql/cursor/statement_writer.h"
#include "sql/statement/sql_statement.h"

namespace ov {

class CSavedPosition;
class CSqlResult;

class CSqlDataSource : public ICursor {
public:
    // The access method lives as long as the cursor: it is the object that derives from it.
    CSqlDataSource(ICursorOwner& owner, IResultAccess& access);
    ~CSqlDataSource() override;

    // The part behind the face, with what the SQL and OLE DB layers use beside it.
    CCursorCaches& Caches() { return m_caches; }
    const CCursorCaches& Caches() const { return m_caches; }

    TextView pszGetRegisteredKeyName() const final { return m_registeredKeyName; }
    void Register(TextView keyName) final;
    TextView pszGetKeyName() const final { return m_keyName; }
    void SetKeyName(TextView keyName) final;
    ReadOptions GetReadOptions() const final { return m_readOptions; }
    void SetReadOptions(ReadOptions options) final { m_readOptions = options; }
    RecordAccess eGetAccess() const final { return m_access; }
    void SetAccess(RecordAccess access) final { m_access = access; }

    // Writing SELECTs (sql_data_source_select.cpp).
    bool bWriteStatement(StatementKind kind, IStatement& statement, WriteOptions options,
                         CErrorContext* errors) final;
    bool bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors) final;
    bool bWriteSelect(IStatement& statement, const SelectOrder& order, const IStatement* condition,
                      CErrorContext* errors) final;
    bool bCountRecords(int64_t& count, CErrorContext* errors) final;
    bool bRereadCurrentRecord(CErrorContext* errors) final;

    // Running statements (sql_data_source.cpp).
    IStatement* pGetStatement() const final { return m_statement.Get(); }
    bool bOpen(ReadOptions options, CErrorContext* errors) final;
    bool bOpenStatement(IStatement& statement, ReadOptions options, CErrorContext* errors) final;
    bool bPrepareStatement(IStatement& statement, CErrorContext* errors) final;
    bool bExecuteStatement(ReadOptions options, CErrorContext* errors) final;
    bool bDescribeResultAndMarkKind(CTableDescription& description, CErrorContext* errors) final;
    void Reset() final;
    void Close() final;
    void ReleaseResult() final;
    // Both run the attached statement and give columns of its first row as text.
    bool bOpenAndReadValues(std::span<CTypedValue> values, ReadOptions options, CErrorContext* errors);
    bool bOpenAndReadFirstColumn(CTypedValue& value, CErrorContext* errors);

    // Changes whenever the cursor lets go of a result, and with it of that result's row numbers.
    uint64_t nGetResultSerial() const { return m_resultSerial; }

    // Has the attached statement, if it is an INSERT, give the identifier back.
    void AppendReturning(StatementKind kind) { m_statementWriter.AppendReturning(kind); }

protected:
    using Site = SiteIn<SourceFile::SqlDataSource>;

    ICursorOwner& Owner() const { return m_owner; }
    // There is one from the moment that the result is described.
    CRecordLayout& Layout() const { return *m_owner.pGetRecordLayout(); }
    CConnectionBase& Connection() const { return m_method.Connection(); }
    CSqlStatement& Attach(IStatement& statement);
    // Lets go of the result, and stays on the record.
    void LeaveResult();
    // Every item of the layout takes its value from the result's current row, each asking for its own
    // column. An access method that can do better reads the row at once.
    bool bReadEachItem(const CRecordLayout& layout, CErrorContext* errors);
    // With a record cache, the row of that cache: also under an index.
    int64_t nGetRowPosition() const { return m_position.row; }
    bool bIsOnDeletedRecord() const { return m_position.gone; }

    // Reports with the name of the file and, if there is one, of the item.
    template <class... Args>
    bool bFail(CErrorContext* errors, ErrorId id, ov::Site site, TextView itemName,
               const Args&... args) const {
        return bReport({errors, &Connection()}, id, site, OnItem{m_owner.pszGetFileName(), itemName},
                       args...);
    }

    Ref<CSqlStatement> m_statement;
    Ref<CSqlResult> m_resultSet;  // made at the first execution, and kept

private:
    friend class CCursorCaches;
    friend class CCursorPart;
    friend class CCursorPositions;
    friend class CCursorReader;
    friend class CCursorSearch;
    friend class CSelectWriter;
    friend class CStatementWriter;

    // Since the last statement ran.
    struct Result {
        bool active = false;
        bool fresh = true;
        // It no longer shows the table as it is, or no longer stands where the cursor does.
        bool stale = false;
        // A row behind the cursor was modified and may no longer pass the filter: it can only go on its way.
        bool staleBehind = false;
        bool movedForward = true;
        bool stopsShortForward = false;
        bool stopsShortBackward = false;
        CFilterHolder filter;
    };

    struct Place {
        bool hasRecord = false;
        PinnedRow pin;  // on a copy of m_record, once the cursor has left its result
        int64_t row = kNoRow;
        int repeatCount = 0;
        bool gone = false;
    };

    bool bPrepare(CErrorContext* errors);
    void DropResult();

    bool bCountByReading(int64_t& count, CErrorContext* errors);

    ICursorOwner& m_owner;
    IResultAccess& m_method;
    CWideString m_registeredKeyName;
    CWideString m_keyName;
    ReadOptions m_readOptions;
    RecordAccess m_access = RecordAccess::Unlocked;

    Result m_result;
    uint64_t m_resultSerial = 0;
    Place m_position;
    Ref<CRecord> m_record = MakeRef<CRecord>();

    // Declared after what they share, so that they go first.
    CCursorSearch m_search{*this};
    CCursorCaches m_caches{*this};
    CCursorPositions m_positions{*this};
    CCursorReader m_reader{*this};
    CSelectWriter m_selectWriter{*this};
    CStatementWriter m_statementWriter{*this};
};

inline ICursorOwner& CCursorPart::Owner() const {
    return m_cursor.m_owner;
}

}  // namespace ov
