#pragma once

#include <deque>

#include "foundation/scope.h"
#include "oledb/ado/ado_recordset.h"

namespace ov {

class CRecordLayout;

// A recordset as record access needs it: its reads step over deleted rows, and it can remember the rows
// read forward, to come back to one by its number.
class CAdoBookmarkRecordset final : public CAdoRecordset {
public:
    CAdoBookmarkRecordset(CAdoConnection& connection, int64_t cacheSize, TextView name = {})
        : CAdoRecordset(name, connection, cacheSize) {}

    // Also forgets the rows remembered, and stops remembering.
    void Close() override;

    // Makes a field for each item that has a column.
    void BindFields(const CRecordLayout& layout);

    // False when there is no such row; the cursor then stays on the row at that end, if it can go back.
    // Before any other read, the next row is the first and the previous row the last.
    bool bReadFirst();
    bool bReadLast();
    bool bReadNext();
    bool bReadPrevious();

    // False when the move passes an end. The cursor then stands on the row at that end or, when `moved` is
    // given, where it started, and `moved` receives the distance between the two.
    bool bMoveRelative(int64_t rows, int64_t* moved = nullptr);

    // From 1; -1 when there is no current row.
    int32_t nGetPosition();

    // From now on the rows read forward, and those added, are numbered from 0 in that order.
    void StartCaching();
    // Throws for a row that cannot be reached, so that no other is written in its place.
    void GoToRow(int64_t row);
    // Runs an action on that row, and comes back to the current one if it can, also after a failure.
    template <class Action>
    auto AtRow(int64_t row, const Action& action) {
        const com::Variant current = GetBookmarkIfAny();
        GoToRow(row);
        const ScopeExit comeBack([&] { ReturnTo(current); });
        return action();
    }
    void DeleteAtRow(int64_t row);
    void UpdateAndCache(bool isNewRow);

private:
    com::Variant GetBookmarkIfAny() noexcept;
    void ReturnTo(const com::Variant& bookmark) noexcept;
    bool bStepForward();
    bool bStepBack();
    int32_t nFindPosition();
    void CacheRowRead();
    void CacheCurrentRow();

    bool m_positioned = false;
    bool m_caching = false;
    std::deque<com::Variant> m_bookmarks;  // an empty one keeps the place of a row that gave none
};

}  // namespace ov
