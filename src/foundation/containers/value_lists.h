#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "foundation/containers/node_pool.h"

namespace ov {

class CMemBTree;

// One list, as its holder keeps it in the room of a pointer: an array of values in a size class, or a tree
// of its own. Only CValueLists makes, reads and frees one.
class ValueList {
public:
    ValueList() = default;

private:
    // CValueLists alone lays out, makes and frees the block behind the handle.
    friend class CValueLists;
    struct Block;
    struct TreeBlock;

    explicit ValueList(Block* block) : m_block(block) {}

    Block* m_block = nullptr;
};

// The lists in which a CMemBTree keeps the values of a key that has several: in byte order, no two
// equal. A list is an array that grows through size classes up to 64 values, and beyond that a tree
// of its own. Its holder keeps the count, and the address, which an insert or a removal may change.
class CValueLists {
public:
    struct Place {
        size_t index;  // of the value, or of the first one above it
        bool found;
    };

    CValueLists(size_t valueSize, size_t order) : m_valueSize(valueSize), m_order(order) {}

    // A list of one value, with room for the second.
    ValueList Create(const void* value);
    void Free(ValueList list);

    const char* pGetAt(ValueList list, size_t index) const;
    Place Find(ValueList list, size_t count, const void* value) const;
    // `index` is what Find answered. When memory runs out the list keeps its values.
    void Insert(ValueList& list, size_t count, size_t index, const void* value);
    void Remove(ValueList& list, size_t count, size_t index);

private:
    static constexpr size_t kArrayClasses = 6;

    static ValueList::TreeBlock* pTreeBlockOf(ValueList list);
    static CMemBTree* pTreeOf(ValueList list);
    ValueList AllocArray(size_t sizeClass);
    void MoveToArray(ValueList& list, size_t count, size_t sizeClass);
    void MoveToTree(ValueList& list, size_t count);

    const size_t m_valueSize;
    const size_t m_order;
    std::array<std::optional<CNodePool>, kArrayClasses> m_pools;  // each made on first use
};

}  // namespace ov
