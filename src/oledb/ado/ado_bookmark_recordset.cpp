#include "oledb/ado/ado_bookmark_recordset.h"

#include <limits>

#include "framework/record/record_layout.h"

namespace ov {

namespace {

using Here = SiteIn<SourceFile::BookmarkRecordset>;

constexpr int32_t kLongestMove = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoPosition = -1;

// A cursor whose rows have all been deleted may refuse to go to either end.
template <class Move>
bool bFindsRow(Move move) {
    try {
        move();
        return true;
    } catch (const _CXErrorModule17& error) {
        if (ado::bIsError(nGetAdoCode(error), ado::ErrorNumber::NoCurrentRecord))
            return false;
        throw;
    }
}

}  // namespace

void CAdoBookmarkRecordset::Close() {
    m_bookmarks.clear();
    m_positioned = m_caching = false;
    CAdoRecordset::Close();
}

void CAdoBookmarkRecordset::BindFields(const CRecordLayout& layout) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite())
            break;
        AppendField(item->nGetIndex());
    }
}

bool CAdoBookmarkRecordset::bStepForward() {
    bool atEnd = false;
    while (bMoveNextToEndOrDeleted(atEnd)) {
        if (atEnd)
            return false;
    }
    return m_knownOnRow = true;
}

bool CAdoBookmarkRecordset::bStepBack() {
    do {
        MovePrevious();
        if (bIsBOF())
            return false;
    } while (bIsDeleted());
    return true;
}

bool CAdoBookmarkRecordset::bReadFirst() {
    if (bHasNoRows() || !bFindsRow([this] { MoveFirst(); }))
        return false;
    m_positioned = true;
    if (!bHasCurrentRow() || (bIsDeleted() && !bStepForward()))
        return false;
    if (m_bookmarks.empty())
        CacheRowRead();
    return true;
}

bool CAdoBookmarkRecordset::bReadLast() {
    if (bHasNoRows() || !bFindsRow([this] { MoveLast(); }))
        return false;
    m_positioned = true;
    return bHasCurrentRow() && (!bIsDeleted() || bStepBack());
}

bool CAdoBookmarkRecordset::bReadNext() {
    if (!m_positioned)
        return bReadFirst();
    if (!m_knownOnRow && bIsEOF())
        return false;
    if (bStepForward()) {
        CacheRowRead();
        return true;
    }
    if (nGetCapabilities().bHas(ado::CursorOption::MovePrevious) && !bIsBOF())
        bStepBack();
    return false;
}

bool CAdoBookmarkRecordset::bReadPrevious() {
    if (!m_positioned)
        return bReadLast();
    if (bIsBOF())
        return false;
    if (bStepBack())
        return true;
    // Remembering the first row a second time would shift the numbers of all later ones.
    if (!bIsEOF() && bStepForward() && m_bookmarks.empty())
        CacheRowRead();
    return false;
}

bool CAdoBookmarkRecordset::bMoveRelative(int64_t rows, int64_t* moved) {
    if (rows > kLongestMove || rows < -kLongestMove) {
        if (moved)
            *moved = rows > 0 ? kLongestMove : -kLongestMove;
        ThrowError(ErrorId::MoveTooFar, Here{8}, rows, kLongestMove, pszGetName());
    }
    if (moved)
        *moved = 0;
    if (bHasNoRows())
        return false;

    m_positioned = true;
    const com::Variant start = moved && bHasCurrentRow() ? GetBookmark() : com::Variant();
    Move(static_cast<int32_t>(rows));
    if (bHasCurrentRow()) {
        if (moved)
            *moved = rows;
        return true;
    }

    if (rows > 0)
        MovePrevious();
    else
        MoveNext();
    if (!start.bIsNullOrEmpty()) {
        const int64_t end = nGetPosition();
        SetBookmark(start);
        *moved = end - nGetPosition();
    }
    return false;
}

int32_t CAdoBookmarkRecordset::nGetPosition() {
    if (!bIsOpen() || !bHasCurrentRow())
        return kNoPosition;
    const int32_t position = GuardOr(
        {&GetAdoConnection(), Here{21}},
        [this] { return Get(GetInterface(), &ado::Recordset::get_AbsolutePosition); },
        [](const ComError&) { return ado::kPositionUnknown; });
    return position >= 0 ? position : nFindPosition();
}

// Counts the rows ahead by moves that halve, rounding up, and that are undone when they pass the end.
int32_t CAdoBookmarkRecordset::nFindPosition() {
    const com::Variant start = GetBookmark();
    const int32_t count = nGetRecordCount();
    int32_t ahead = 0;
    for (int32_t step = count; step > 1;) {
        step -= step / 2;
        const com::Variant before = GetBookmark();
        Move(step);
        if (bHasCurrentRow())
            ahead += step;
        else
            SetBookmark(before);
    }
    SetBookmark(start);
    return count - ahead;
}

void CAdoBookmarkRecordset::StartCaching() {
    if (!std::exchange(m_caching, true))
        m_bookmarks.clear();
}

void CAdoBookmarkRecordset::CacheRowRead() {
    if (m_caching && bSupportsBookmark())
        CacheCurrentRow();
}

// The row takes its number even when its bookmark cannot be had, or the later ones would be mistaken.
void CAdoBookmarkRecordset::CacheCurrentRow() {
    com::Variant& place = m_bookmarks.emplace_back();
    place = GetBookmark();
}

void CAdoBookmarkRecordset::GoToRow(int64_t row) {
    const auto index = static_cast<size_t>(row);
    if (row < 0 || row >= std::ssize(m_bookmarks) || m_bookmarks[index].bIsNullOrEmpty())
        ThrowError(ErrorId::BookmarksNotSupported, Here{26}, OnItem{pszGetName()});
    SetBookmark(m_bookmarks[index]);
}

// Empty when there is none: some providers have no bookmark for a deleted row.
com::Variant CAdoBookmarkRecordset::GetBookmarkIfAny() noexcept {
    com::Variant bookmark;
    bTryQuietly([&] { bookmark = GetBookmark(); });
    return bookmark;
}

// A write that is stored must not be reported as failed for the way back. When the row is gone, the last one
// read that is still there does as well: reading goes on after it, and meets no row twice.
void CAdoBookmarkRecordset::ReturnTo(const com::Variant& bookmark) noexcept {
    const auto reach = [this](const com::Variant& place) {
        return !place.bIsNullOrEmpty() && bTryQuietly([&] { SetBookmark(place); });
    };
    bool reached = reach(bookmark);
    for (auto row = m_bookmarks.rbegin(); !reached && row != m_bookmarks.rend(); ++row)
        reached = reach(*row);
}

void CAdoBookmarkRecordset::DeleteAtRow(int64_t row) {
    AtRow(row, [this] { Delete(); });
}

void CAdoBookmarkRecordset::UpdateAndCache(bool isNewRow) {
    Update();
    // After rows that were read and not numbered, the new one would take the number of another. And it is
    // stored by now, so a missing bookmark is no failure.
    if (isNewRow && (m_caching || !m_positioned) && bSupportsBookmark())
        bTryQuietly([this] { CacheCurrentRow(); });
}

}  // namespace ov
