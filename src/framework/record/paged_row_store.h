#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace ov {

// Cuts blocks out of large pages, so that storing a row seldom allocates. A block never moves, has
// no alignment, and is freed only with all the others.
class CPagedRowStore {
public:
    // A page is made for `rowsPerPage` blocks, within `pageBytes`. Zero leaves a setting as it is.
    void SetGrowth(size_t rowsPerPage, size_t pageBytes);
    std::span<char> AllocBlock(size_t size);
    void Clear();

private:
    void AddPage(size_t blockSize);

    size_t m_rowsPerPage = 500;
    size_t m_pageBytes = size_t{2} << 20;
    std::vector<std::unique_ptr<char[]>> m_pages;
    std::span<char> m_room;  // what is left of the last page
};

}  // namespace ov
