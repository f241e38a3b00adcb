/*
 * Opens a cursor over a result and moves it from row to row. The constructor narrows m_rules to
 * what the provider, the result and the wanted settings allow, and later calls ask m_rules for
 * permission. The moves first call LeaveRow, which stores a pending edit, and then change m_row.
 * Deleted rows stay in the result and are listed in m_deleted; whether they are skipped and left
 * out of the counts depends on the rules.
 */
#include "testbed/ado/database/cursor.h"

#include <algorithm>

#include "testbed/ado/failure.h"

namespace ov::testbed::provider {

using ado::CursorLocation;
using ado::CursorOption;
using ado::CursorType;
using ado::ErrorNumber;
using ado::LockType;

CCursor::CCursor(SessionPointer session, CResult result, CursorSettings wanted)
    : m_session(std::move(session)), m_result(std::move(result)), m_settings(wanted) {
    const Personality& personality = m_session->GetPersonality();
    const bool onServer = wanted.location != CursorLocation::Client && personality.server;
    m_rules = onServer ? *personality.server : personality.client;
    m_settings.location = onServer ? CursorLocation::Server : CursorLocation::Client;

    const bool wantsForwardOnly =
        wanted.type == CursorType::ForwardOnly || wanted.type == CursorType::Unspecified;
    // Forward-only is granted on the server alone. Other wishes get the one type that the chosen
    // rules offer.
    m_settings.type = onServer && wantsForwardOnly ? CursorType::ForwardOnly : m_rules.type;
    if (m_settings.type == CursorType::ForwardOnly) {
        m_rules.options &= ~kScrollingOptions;
        m_rules.countsRows = m_rules.knowsPosition = false;
    }

    // Needs m_rules to be chosen already, as it reads their options. A lock that matches neither
    // branch stays as wanted.
    if (wanted.lock == LockType::Unspecified || m_session->bIsReadOnly() || FirstTable().empty() ||
        (m_rules.options & kWritingOptions) == 0)
        m_settings.lock = LockType::ReadOnly;
    else if (wanted.lock == LockType::BatchOptimistic || (wanted.lock == LockType::Pessimistic && !onServer))
        m_settings.lock = LockType::Optimistic;
    // Also covers a caller who asked for read-only, so that Require refuses writes later.
    if (m_settings.lock == LockType::ReadOnly)
        m_rules.options &= ~kWritingOptions;
}

void CCursor::Close() {
    if (m_edit)
        throw Failure(ErrorNumber::IllegalOperation,
                      "A recordset cannot be closed while a row is being edited.");
    m_open = false;
}

bool CCursor::bSupports(CursorOption option) const {
    // An option may stand for several bits, and all of them must be there.
    return (m_rules.options & OptionBits(option)) == OptionBits(option);
}

void CCursor::Require(CursorOption option) const {
    if (!bSupports(option))
        throw Failure(ErrorNumber::FeatureNotAvailable, "The cursor does not support this operation.");
}

void CCursor::RequireRow() const {
    if (m_row < 0 || m_row >= nRowCount())
        throw Failure(ErrorNumber::NoCurrentRecord, "There is no current row.");
}

void CCursor::RequireLivingRow() const {
    RequireRow();
    if (bIsDeleted(m_row))
        throw Failure(oledb::kDeletedRow, "The current row was deleted.");
}

// A row being added is counted before it is stored.
int32_t CCursor::nGetRecordCount() const {
    return m_rules.countsRows ? nShownCount() + (bIsAdding() ? 1 : 0) : -1;
}

int32_t CCursor::nGetPosition() const {
    // With no rows to show, bIsBof and bIsEof are both true, so this case must come before them.
    if (!m_rules.knowsPosition || bIsAdding() || nShownCount() == 0)
        return ado::kPositionUnknown;
    if (bIsBof() || bIsEof())
        return bIsBof() ? ado::kPositionBof : ado::kPositionEof;
    // Hidden rows before the current one are not counted. With row 1 deleted, row 3 has position 3
    // + 1 - 1 = 3.
    const auto hiddenBefore =
        bHasHiddenRows() ? std::distance(m_deleted.begin(), m_deleted.lower_bound(m_row)) : 0;
    return m_row + 1 - static_cast<int32_t>(hiddenBefore);
}

ado::RecordStatus CCursor::eGetStatus() const {
    if (m_edit)
        return m_adding ? ado::RecordStatus::New : ado::RecordStatus::Modified;
    RequireRow();
    return bIsDeleted(m_row) ? ado::RecordStatus::DbDeleted : ado::RecordStatus::Unmodified;
}

int32_t CCursor::nGetBookmark() const {
    Require(CursorOption::Bookmark);
    // The number that the row will have once stored, since Update puts it behind the others: 4
    // after three rows.
    if (bIsAdding())
        return nRowCount() + 1;
    RequireRow();
    return m_row + 1;
}

void CCursor::LeaveRow() {
    // If Update throws, the move that called this is given up and the edit stays pending.
    if (m_edit)
        Update();
    if (m_chunks.column != SIZE_MAX)
        m_chunks = {};
}

void CCursor::GoToBookmark(int32_t bookmark) {
    Require(CursorOption::Bookmark);
    LeaveRow();
    // Checked after LeaveRow, which may have just stored a new row and so made its bookmark valid.
    if (bookmark < 1 || bookmark > nRowCount())
        throw Failure(oledb::kBadBookmark, "The bookmark is not one of this recordset.");
    m_row = bookmark - 1;
}

void CCursor::Step(int64_t rows) {
    if (!bHasHiddenRows()) {
        // Added in 64 bits, so a large step cannot overflow before it is clamped.
        m_row = static_cast<int32_t>(std::clamp<int64_t>(m_row + rows, -1, nRowCount()));
        return;
    }
    const int32_t direction = rows < 0 ? -1 : 1;
    const int32_t end = rows < 0 ? -1 : nRowCount();
    while (rows != 0 && m_row != end) {
        m_row += direction;
        // Hidden rows are passed without being counted. With row 1 deleted, Step(2) from row 0
        // goes over 1 and 2 and ends on 3.
        if (!bIsDeleted(m_row))
            rows -= direction;
    }
}

void CCursor::Move(int32_t rows) {
    if (rows < 0 && !bSupports(CursorOption::MovePrevious))
        throw Failure(ErrorNumber::IllegalOperation, "The cursor cannot move backwards.");
    LeaveRow();
    // Moving by 0 fails at both ends, but moving from the last row to just behind it is allowed.
    // LeaveRow comes first because it can change both m_row and the row count.
    if (nRowCount() == 0 || (rows >= 0 && m_row == nRowCount()) || (rows <= 0 && m_row < 0))
        throw Failure(ErrorNumber::NoCurrentRecord, "The cursor is already past that end.");
    Step(rows);
}

void CCursor::MoveFirst() {
    LeaveRow();
    // With no rows, no value of m_row is in range, so RequireRow throws.
    if (nRowCount() == 0)
        RequireRow();
    // Starting before the first row lets Step pass over hidden rows at the front. If all rows are
    // hidden, it ends behind the last.
    m_row = -1;
    Step(1);
}

void CCursor::MoveLast() {
    if (m_settings.type == CursorType::ForwardOnly)
        throw Failure(oledb::kCannotFetchBackwards, "The cursor cannot move backwards.");
    LeaveRow();
    if (nRowCount() == 0)
        RequireRow();
    m_row = nRowCount();
    Step(-1);
}

CellView CCursor::GetCell(size_t column) const {
    // Pending values come first, which also makes a row readable while it is being added and has
    // no place in the result yet.
    if (m_edit)
        return m_edit->cells[column];
    RequireLivingRow();
    return m_result.GetCell(m_row, column);
}

CCursor::ChunkState& CCursor::GetChunkState(size_t column) {
    if (m_chunks.column != column)
        m_chunks = {column};
    return m_chunks;
}

}  // namespace ov::testbed::provider
