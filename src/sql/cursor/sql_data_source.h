// The cursor of one key. It writes its statements in SQL, and owns the back end that runs them, moves on the
// result and writes there. What each public operation promises is told in ICursor and its faces.
#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <type_traits>

#include "framework/description/table_description.h"
#include "framework/filter/search_value.h"
#include "framework/ports/cursor.h"
#include "framework/ports/cursor_owner.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "sql/cursor/backend_owner.h"
#include "sql/cursor/cursor_backend.h"
#include "sql/cursor/cursor_caches.h"
#include "sql/cursor/cursor_positions.h"
#include "sql/cursor/cursor_reader.h"
#include "sql/cursor/cursor_search.h"
#include "sql/cursor/select_writer.h"
#include "sql/cursor/statement_writer.h"
#include "sql/statement/sql_statement.h"

namespace ov {

class CSavedPosition;
class CSqlResult;

// Made by the connection that it runs on, which outlives it and also makes the back end: `makeBackend` is
// called once, with the port through which the back end asks the cursor, and the cursor owns what it answers.
class CSqlDataSource final : public ICursor, private IBackendOwner {
public:
    template <class MakeBackend>
    requires std::same_as<std::invoke_result_t<MakeBackend, IBackendOwner&>, std::unique_ptr<ICursorBackend>>
    CSqlDataSource(ICursorOwner& owner, CConnectionBase& connection, MakeBackend&& makeBackend)
        : m_owner(owner),
          m_connection(connection),
          m_backend(makeBackend(static_cast<IBackendOwner&>(*this))) {
        SetFaces({.reading = &m_reader,
                  .rows = m_backend.get(),
                  .caches = &m_caches,
                  .position = &m_positions,
                  .search = &m_search});
    }
    ~CSqlDataSource() override;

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
    bool bTakeWrittenAutoId(StatementKind kind, WriteOptions options, CErrorContext* errors) final {
        return m_statementWriter.bTakeAutoId(kind, options, errors);
    }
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

private:
    friend class CCursorCaches;
    friend class CCursorPart;
    friend class CCursorPositions;
    friend class CCursorReader;
    friend class CCursorSearch;
    friend class CSelectWriter;
    friend class CStatementWriter;

    using Site = SiteIn<SourceFile::SqlDataSource>;

    // As its back end's owner.
    ICursor& Cursor() final { return *this; }
    void AdoptResult(CSqlResult& result) final;
    int64_t nGetRowPosition() const final { return m_position.row; }
    bool bIsOnDeletedRecord() const final { return m_position.gone; }
    bool bAttachSelectForAdd(bool& oneRecord, CErrorContext* errors) final;
    bool bReadEachItem(const CRecordLayout& layout, CErrorContext* errors) final;

    ICursorOwner& Owner() const { return m_owner; }
    // There is one from the moment that the result is described.
    CRecordLayout& Layout() const { return *m_owner.pGetRecordLayout(); }
    CConnectionBase& Connection() const { return m_connection; }
    CSqlStatement& Attach(IStatement& statement);
    // Lets go of the result, and stays on the record.
    void LeaveResult();
    // The back end lets go of its result, and the result of its rows.
    void CloseResult();

    // Reports with the name of the file and, if there is one, of the item.
    template <class... Args>
    bool bFail(CErrorContext* errors, ErrorId id, ov::Site site, TextView itemName,
               const Args&... args) const {
        return bReport({errors, &Connection()}, id, site, OnItem{m_owner.pszGetFileName(), itemName},
                       args...);
    }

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
    CConnectionBase& m_connection;
    Ref<CSqlStatement> m_statement;
    Ref<CSqlResult> m_resultSet;  // made at the first execution, and kept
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
    // Last, so that it goes first, as it was made last.
    const std::unique_ptr<ICursorBackend> m_backend;
};

inline ICursorOwner& CCursorPart::Owner() const {
    return m_cursor.m_owner;
}

}  // namespace ov
