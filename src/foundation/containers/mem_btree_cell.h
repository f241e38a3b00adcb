#pragma once

// How the files of CMemBTree read and write a cell. Cells are packed, hence the copies.

#include <cstring>
#include <type_traits>

#include "foundation/containers/mem_btree.h"

namespace ov {
namespace btree_cell {

inline size_t nWeight(const char* cell) {
    uint32_t weight = 0;
    std::memcpy(&weight, cell, sizeof weight);
    return weight;
}

inline void SetWeight(char* cell, size_t weight) {
    const auto narrow = static_cast<uint32_t>(weight);
    std::memcpy(cell, &narrow, sizeof narrow);
}

inline char* pSlot(char* cell) {
    return cell + sizeof(uint32_t);
}

// The child or the value list that the slot points to.
inline char* pTarget(char* cell) {
    char* target = nullptr;
    std::memcpy(&target, pSlot(cell), sizeof target);
    return target;
}

inline void SetTarget(char* cell, void* target) {
    std::memcpy(pSlot(cell), &target, sizeof target);
}

// The list of a cell whose weight is above 1.
inline ValueList ListOf(char* cell) {
    ValueList list;
    std::memcpy(&list, pSlot(cell), sizeof list);
    return list;
}

inline void SetList(char* cell, ValueList list) {
    static_assert(std::is_trivially_copyable_v<ValueList> && sizeof(ValueList) == sizeof(void*));
    std::memcpy(pSlot(cell), &list, sizeof list);
}

}  // namespace btree_cell

inline char* CMemBTree::pCell(Node* node, size_t index) const {
    return reinterpret_cast<char*>(node + 1) + index * m_cellSize;
}

inline char* CMemBTree::pKeyOf(char* cell) const {
    return cell + m_cellSize - m_keySize;
}

inline CMemBTree::Node* CMemBTree::pChild(Node* node, size_t index) const {
    return reinterpret_cast<Node*>(btree_cell::pTarget(pCell(node, index)));
}

// Children before their parent and from left to right, so a visit may free the node it is given.
template <class Visit>
void CMemBTree::VisitNodes(Node* node, size_t level, const Visit& visit) const {
    for (size_t i = 0; level > 0 && i < node->size; ++i)
        VisitNodes(pChild(node, i), level - 1, visit);
    visit(node, level);
}

}  // namespace ov
