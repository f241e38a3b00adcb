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
#include "sql/cursor/cursor_context.h"
#include "sql/cursor/cursor_place.h"
#include "sql/cursor/cursor_positions.h"
#include "sql/cursor/cursor_reader.h"
#include "sql/cursor/cursor_search.h"
#include "sql/cursor/cursor_statement.h"
#include "sql/cursor/select_writer.h"
#include "sql/cursor/statement_writer.h"
#include "sql/statement/sql_statement.h"

namespace ov {

class CSavedPosition;
class CSqlResult;

// Made by the connection that it runs on, which outlives it and also makes the back end: `makeBackend` is
// called once, before the parts are made, with the port through which the back end asks the cursor, and the
// cursor owns what it answers. The parts go before the back end, which asks nothing of the cursor as it goes.
class CSqlDataSource final : public ICursor,
                             private IBackendOwner,
                             private IResultKeeper,
                             private IIndexedRows {
public:
    template <class MakeBackend>
    requires std::same_as<std::invoke_result_t<MakeBackend, IBackendOwner&>, std::unique_ptr<ICursorBackend>>
    CSqlDataSource(ICursorOwner& owner, CConnectionBase& connection, MakeBackend&& makeBackend)
        : m_context(*this, owner, connection),
          m_backend(makeBackend(static_cast<IBackendOwner&>(*this))),
          m_parts(m_context, *m_backend, *this, *this) {
        SetFaces({.reading = &m_parts.reader,
                  .rows = m_backend.get(),
                  .caches = &m_parts.caches,
                  .position = &m_parts.positions,
                  .search = &m_parts.search});
    }
    ~CSqlDataSource() override;

    TextView pszGetRegisteredKeyName() const final { return m_context.pszGetRegisteredKeyName(); }
    void Register(TextView keyName) final { m_context.Register(keyName); }
    TextView pszGetKeyName() const final { return m_context.pszGetKeyName(); }
    void SetKeyName(TextView keyName) final { m_context.SetKeyName(keyName); }
    ReadOptions GetReadOptions() const final { return m_context.GetReadOptions(); }
    void SetReadOptions(ReadOptions options) final { m_context.SetReadOptions(options); }
    RecordAccess eGetAccess() const final { return m_access; }
    void SetAccess(RecordAccess access) final { m_access = access; }

    // Writing SELECTs (sql_data_source_select.cpp).
    bool bWriteStatement(StatementKind kind, IStatement& statement, WriteOptions options,
                         CErrorContext* errors) final;
    bool bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors) final {
        return m_parts.selectWriter.bApplyBounds(condition, withFilter, errors);
    }
    bool bWriteSelect(IStatement& statement, const SelectOrder& order, const IStatement* condition,
                      CErrorContext* errors) final;
    bool bCountRecords(int64_t& count, CErrorContext* errors) final;
    bool bRereadCurrentRecord(CErrorContext* errors) final;

    // Running statements (sql_data_source.cpp).
    IStatement* pGetStatement() const final { return m_parts.statement.pGet(); }
    bool bOpen(ReadOptions options, CErrorContext* errors) final;
    bool bOpenStatement(IStatement& statement, ReadOptions options, CErrorContext* errors) final;
    bool bPrepareStatement(IStatement& statement, CErrorContext* errors) final;
    bool bExecuteStatement(ReadOptions options, CErrorContext* errors) final;
    bool bTakeWrittenAutoId(StatementKind kind, WriteOptions options, CErrorContext* errors) final {
        return m_parts.statementWriter.bTakeAutoId(kind, options, errors);
    }
    bool bDescribeResultAndMarkKind(CTableDescription& description, CErrorContext* errors) final;
    void Reset() final;
    void Close() final;
    void ReleaseResult() final;
    // Both run the attached statement and give columns of its first row as text.
    bool bOpenAndReadValues(std::span<CTypedValue> values, ReadOptions options, CErrorContext* errors);
    bool bOpenAndReadFirstColumn(CTypedValue& value, CErrorContext* errors);

    // Has the attached statement, if it is an INSERT, give the identifier back.
    void AppendReturning(StatementKind kind) { m_parts.statementWriter.AppendReturning(kind); }

private:
    using Site = CCursorContext::Site;

    // As its back end's owner.
    ICursor& Cursor() final { return *this; }
    void AdoptResult(CSqlResult& result) final;
    int64_t nGetRowPosition() const final { return m_parts.place.nGetRow(); }
    bool bIsOnDeletedRecord() const final { return m_parts.place.bIsGone(); }
    bool bAttachSelectForAdd(bool& oneRecord, CErrorContext* errors) final;
    bool bReadEachItem(const CRecordLayout& layout, CErrorContext* errors) final;

    // As what its rows in memory and its search ask of it.
    void LeaveResult() final;
    void DropResult() final;
    bool bUsesCacheIndex() const final { return m_parts.caches.bUsesCacheIndex(); }

    ICursorOwner& Owner() const { return m_context.Owner(); }
    CConnectionBase& Connection() const { return m_context.Connection(); }
    CSqlStatement& Attach(IStatement& statement) { return m_parts.statement.Attach(statement); }
    // The back end lets go of its result, and the result of its rows.
    void CloseResult();
    bool bPrepare(CErrorContext* errors);
    bool bCountByReading(int64_t& count, CErrorContext* errors);

    // What the cursor is of and reports into; it outlasts the rest.
    CCursorContext m_context;
    // Made before the parts, which are given it, and destroyed after them.
    const std::unique_ptr<ICursorBackend> m_backend;
    Ref<CSqlResult> m_resultSet;  // made at the first execution, and kept
    RecordAccess m_access = RecordAccess::Unlocked;

    // The parts, made in this order and destroyed in the reverse, each given the context, the back end if it
    // reaches the provider, and the parts made before it that it works with. What a part asks of the cursor
    // as a whole goes through IResultKeeper and IIndexedRows.
    struct Parts {
        Parts(CCursorContext& context, ICursorBackend& backend, IResultKeeper& keeper, IIndexedRows& rows)
            : statement(context),
              place(context),
              search(context, backend, place, rows),
              caches(context, backend, statement, place, search, keeper),
              reader(context, backend, statement, place, search, caches),
              positions(context, backend, place, search, caches, reader),
              selectWriter(context, statement, place, search),
              statementWriter(context, statement, search) {}
        CCursorStatement statement;
        CCursorPlace place;
        CCursorSearch search;
        CCursorCaches caches;
        CCursorReader reader;
        CCursorPositions positions;
        CSelectWriter selectWriter;
        CStatementWriter statementWriter;
    };
    Parts m_parts;
};

}  // namespace ov
