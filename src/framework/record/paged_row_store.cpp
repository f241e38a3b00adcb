#include "framework/record/paged_row_store.h"

#include <algorithm>

namespace ov {
namespace {

// A store that has filled this many pages holds a large table, and its pages double, once.
constexpr size_t kPagesBeforeGrowing = 5;

}  // namespace

void CPagedRowStore::SetGrowth(size_t rowsPerPage, size_t pageBytes) {
    if (rowsPerPage != 0)
        m_rowsPerPage = rowsPerPage;
    if (pageBytes != 0)
        m_pageBytes = pageBytes;
}

void CPagedRowStore::AddPage(size_t blockSize) {
    const size_t factor = m_pages.size() < kPagesBeforeGrowing ? 1 : 2;
    const size_t rows = std::clamp<size_t>(factor * m_pageBytes / blockSize, 1, factor * m_rowsPerPage);
    m_pages.push_back(std::make_unique_for_overwrite<char[]>(rows * blockSize));
    m_room = {m_pages.back().get(), rows * blockSize};
}

std::span<char> CPagedRowStore::AllocBlock(size_t size) {
    if (size > m_room.size())
        AddPage(size);
    const std::span<char> block = m_room.first(size);
    m_room = m_room.subspan(size);
    return block;
}

void CPagedRowStore::Clear() {
    m_pages.clear();
    m_room = {};
}

}  // namespace ov
