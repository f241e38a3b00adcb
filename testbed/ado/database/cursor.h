// An open recordset: where it stands in its result, and the row it is editing. Its fields share it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "testbed/ado/database/result.h"
#include "testbed/ado/database/row_writer.h"

namespace ov::testbed::provider {

struct CursorSettings {
    ado::CursorLocation location = ado::CursorLocation::Server;
    ado::CursorType type = ado::CursorType::ForwardOnly;
    ado::LockType lock = ado::LockType::ReadOnly;
};

// Rows keep their number for as long as the cursor is open: new ones go behind the others, and deleted ones
// keep their place. That number is the bookmark. Every operation throws Failure.
class CCursor {
public:
    // Gives the nearest to the wanted settings that the provider and the result allow.
    CCursor(SessionPointer session, CResult result, CursorSettings wanted);

    bool bIsOpen() const { return m_open && m_session->bIsOpen(); }
    void Close();

    const CSession& GetSession() const { return *m_session; }
    const CursorSettings& GetSettings() const { return m_settings; }
    const std::vector<ResultColumn>& GetColumns() const { return m_result.GetColumns(); }
    bool bSupports(ado::CursorOption option) const;

    bool bIsBof() const { return !bIsAdding() && (m_row < 0 || nShownCount() == 0); }
    bool bIsEof() const { return !bIsAdding() && (m_row >= nRowCount() || nShownCount() == 0); }
    int32_t nGetRecordCount() const;
    int32_t nGetPosition() const;
    ado::RecordStatus eGetStatus() const;
    int32_t nGetBookmark() const;

    // Leaving a row writes its pending changes.
    void GoToBookmark(int32_t bookmark);
    void Move(int32_t rows);
    void MoveFirst();
    void MoveLast();

    CellView GetCell(size_t column) const;
    // A field of a row being added that was given no value, nor a number by the provider.
    bool bIsUnset(size_t column) const {
        return bIsAdding() && !m_edit->changed[column] && !m_edit->cells[column];
    }
    bool bIsUpdatable(size_t column) const;
    void SetCell(size_t column, Cell cell);

    // How far GetChunk has come in a field, and whether AppendChunk has begun on one. Both start afresh on
    // another field or another row.
    struct ChunkState {
        size_t column = SIZE_MAX;
        std::optional<com::Variant> value;
        size_t offset = 0;
        bool appending = false;
    };
    ChunkState& GetChunkState(size_t column);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();

private:
    bool bIsAdding() const { return m_edit && m_adding; }
    bool bIsDeleted(int32_t row) const { return !m_deleted.empty() && m_deleted.contains(row); }
    bool bHasHiddenRows() const { return !m_deleted.empty() && !m_rules.keepsDeletedRows; }
    int32_t nRowCount() const { return static_cast<int32_t>(m_result.nGetRowCount()); }
    int32_t nShownCount() const {
        return nRowCount() - (bHasHiddenRows() ? static_cast<int32_t>(m_deleted.size()) : 0);
    }

    void Require(ado::CursorOption option) const;
    void RequireRow() const;
    void RequireLivingRow() const;
    void LeaveRow();
    void Step(int64_t rows);
    CRowWriter& WriterOf(const std::string& table);
    const std::string& FirstTable() const;

    const SessionPointer m_session;
    CResult m_result;
    CursorSettings m_settings;
    CursorRules m_rules;
    bool m_open = true;

    // -1 before the first row, and the row count after the last.
    int32_t m_row = 0;
    std::set<int32_t> m_deleted;
    std::optional<RowEdit> m_edit;
    bool m_adding = false;
    ChunkState m_chunks;
    std::map<std::string, CRowWriter> m_writers;
};

}  // namespace ov::testbed::provider
