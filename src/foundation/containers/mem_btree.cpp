#include <algorithm>
#include <new>

#include "foundation/containers/mem_btree_cell.h"
#include "foundation/scope.h"

namespace ov {

using namespace btree_cell;

namespace {

constexpr size_t kUsualOrder = 32;
// Below this, half a node would be a single child and the tree could degenerate into a list.
constexpr size_t kSmallestOrder = 4;

int nCompareBytes(const void* left, const void* right, size_t size) {
    return std::memcmp(left, right, size);
}

}  // namespace

CMemBTree::CMemBTree(size_t keySize, size_t valueSize, KeyCompare compare, size_t order)
    : m_keySize(keySize),
      m_valueSize(valueSize),
      m_cellSize(sizeof(uint32_t) + std::max(valueSize, sizeof(void*)) + keySize),
      m_order(order == 0 ? kUsualOrder : std::max(order, kSmallestOrder)),
      m_compare(compare ? compare : nCompareBytes),
      m_nodes(sizeof(Node) + m_order * m_cellSize),
      m_lists(valueSize, m_order) {}

void CMemBTree::Free() {
    if (!m_root)
        return;
    VisitNodes(m_root, m_height, [this](Node* node, size_t level) {
        for (size_t i = 0; level == 0 && i < node->size; ++i) {
            if (nWeight(pCell(node, i)) > 1)
                m_lists.Free(ListOf(pCell(node, i)));
        }
        FreeNode(node);
    });
    m_root = nullptr;
    m_height = m_count = m_keyCount = m_position = 0;
}

CMemBTree::Node* CMemBTree::pNewNode() {
    return new (m_nodes.pAlloc()) Node{0};
}

void CMemBTree::FreeNode(Node* node) {
    m_nodes.Free(reinterpret_cast<char*>(node));
}

char* CMemBTree::pOpenCells(Node* node, size_t index, size_t count) {
    std::memmove(pCell(node, index + count), pCell(node, index), (node->size - index) * m_cellSize);
    node->size += count;
    return pCell(node, index);
}

void CMemBTree::CloseCells(Node* node, size_t index, size_t count) {
    node->size -= count;
    std::memmove(pCell(node, index), pCell(node, index + count), (node->size - index) * m_cellSize);
}

void CMemBTree::MoveCells(Node* from, size_t fromIndex, Node* to, size_t toIndex, size_t count) {
    std::memcpy(pOpenCells(to, toIndex, count), pCell(from, fromIndex), count * m_cellSize);
    CloseCells(from, fromIndex, count);
}

// Brings the parent's cell up to date with the child it points to.
void CMemBTree::Summarise(Node* parent, size_t index) {
    char* cell = pCell(parent, index);
    Node* child = pChild(parent, index);
    SetWeight(cell, nWeightBefore(child, child->size));
    if (child->size > 0)
        std::memcpy(pKeyOf(cell), pKeyOf(pCell(child, 0)), m_keySize);
}

void CMemBTree::AddChild(Node* parent, size_t index, Node* child) {
    SetTarget(pOpenCells(parent, index, 1), child);
    Summarise(parent, index);
}

// Shares the cells of two neighbouring children evenly between them.
void CMemBTree::Balance(Node* parent, size_t left) {
    Node* first = pChild(parent, left);
    Node* second = pChild(parent, left + 1);
    const size_t share = (first->size + second->size) / 2;
    if (first->size > share)
        MoveCells(first, share, second, 0, first->size - share);
    else
        MoveCells(second, 0, first, first->size, share - first->size);
    Summarise(parent, left);
    Summarise(parent, left + 1);
}

// A full child spills into a neighbour if that leaves room in both, which keeps nodes well filled when
// keys arrive in order. Otherwise it splits.
void CMemBTree::MakeRoom(Node* parent, size_t index) {
    const auto hasRoom = [&](size_t neighbour) { return pChild(parent, neighbour)->size + 2 <= m_order; };
    const bool spillsRight = index + 1 < parent->size && hasRoom(index + 1);
    if (!spillsRight && index > 0 && hasRoom(index - 1))
        --index;
    else if (!spillsRight)
        AddChild(parent, index + 1, pNewNode());
    Balance(parent, index);
}

// A child that is less than half full merges with its smaller neighbour, or else takes cells from it.
void CMemBTree::Refill(Node* parent, size_t index) {
    const bool withLeft = index + 1 == parent->size ||
                          (index > 0 && pChild(parent, index - 1)->size < pChild(parent, index + 1)->size);
    const size_t left = withLeft ? index - 1 : index;
    Node* first = pChild(parent, left);
    Node* second = pChild(parent, left + 1);
    if (first->size + second->size > m_order) {
        Balance(parent, left);
        return;
    }
    MoveCells(second, 0, first, first->size, second->size);
    FreeNode(second);
    CloseCells(parent, left + 1, 1);
    Summarise(parent, left);
}

CMemBTree::Change CMemBTree::InsertIntoLeaf(Node* leaf, const void* key, const void* value) {
    size_t index = 0;
    char* cell = pFindCell(leaf, key, index);
    const size_t position = nWeightBefore(leaf, index);
    if (!cell) {
        cell = pOpenCells(leaf, index, 1);
        SetWeight(cell, 1);
        if (value)
            std::memcpy(pSlot(cell), value, m_valueSize);
        std::memcpy(pKeyOf(cell), key, m_keySize);
        ++m_keyCount;
        return {position, 1};
    }
    const CValueLists::Place place = FindValue(cell, value);
    if (place.found)
        return {};
    const size_t count = nWeight(cell);
    ValueList list = count == 1 ? m_lists.Create(pSlot(cell)) : ListOf(cell);
    const ScopeExit followList([&] { SetList(cell, list); });
    m_lists.Insert(list, count, place.index, value);
    SetWeight(cell, count + 1);
    return {position + place.index, 1};
}

// Room is made on the way down, so `node` is never full and no split has to travel back up.
CMemBTree::Change CMemBTree::Insert(Node* node, size_t level, const void* key, const void* value) {
    if (level == 0)
        return InsertIntoLeaf(node, key, value);
    size_t index = nRoute(node, key);
    if (pChild(node, index)->size == m_order) {
        MakeRoom(node, index);
        index = nRoute(node, key);
    }
    Change change = Insert(pChild(node, index), level - 1, key, value);
    Summarise(node, index);
    change.position += nWeightBefore(node, index);
    return change;
}

bool CMemBTree::bInsert(const void* key, const void* value) {
    if (!value && m_valueSize > 0)
        return false;
    if (!m_root) {
        m_root = pNewNode();
    } else if (m_root->size == m_order) {
        Node* root = pNewNode();
        AddChild(root, 0, m_root);
        m_root = root;
        ++m_height;
    }
    const Change change = Insert(m_root, m_height, key, value);
    m_count += change.count;
    if (change.position <= m_position)
        m_position += change.count;
    return change.count > 0;
}

bool CMemBTree::bBuild(const void* pairs, size_t count) {
    if (m_count > 0)
        return false;
    bool built = false;
    const ScopeExit undo([&] {
        if (!built)
            Free();
    });
    const char* pair = static_cast<const char*>(pairs);
    for (size_t i = 0; i < count; ++i, pair += m_keySize + m_valueSize) {
        if (!bInsert(pair, pair + m_keySize))
            return false;
    }
    built = true;
    return true;
}

CMemBTree::Change CMemBTree::DeleteFromLeaf(Node* leaf, const void* key, const void* value) {
    size_t index = 0;
    char* cell = pFindCell(leaf, key, index);
    const CValueLists::Place place = cell ? FindValue(cell, value) : CValueLists::Place{0, false};
    if (!place.found)
        return {};
    const size_t position = nWeightBefore(leaf, index);
    const size_t count = nWeight(cell);
    if (count == 1 || !value) {
        if (count > 1)
            m_lists.Free(ListOf(cell));
        CloseCells(leaf, index, 1);
        --m_keyCount;
        return {position, count};
    }
    ValueList list = ListOf(cell);
    if (count == 2) {
        std::memcpy(pSlot(cell), m_lists.pGetAt(list, 1 - place.index), m_valueSize);
        m_lists.Free(list);
    } else {
        m_lists.Remove(list, count, place.index);
        SetList(cell, list);
    }
    SetWeight(cell, count - 1);
    return {position + place.index, 1};
}

CMemBTree::Change CMemBTree::Delete(Node* node, size_t level, const void* key, const void* value) {
    if (level == 0)
        return DeleteFromLeaf(node, key, value);
    const size_t index = nRoute(node, key);
    Change change = Delete(pChild(node, index), level - 1, key, value);
    change.position += nWeightBefore(node, index);
    Summarise(node, index);
    if (pChild(node, index)->size < m_order / 2 && node->size > 1)
        Refill(node, index);
    return change;
}

bool CMemBTree::bDelete(const void* key, const void* value) {
    if (!m_root)
        return false;
    const Change change = Delete(m_root, m_height, key, value);
    m_count -= change.count;
    if (change.position < m_position)
        m_position -= std::min(change.count, m_position - change.position);
    if (m_count == 0) {
        Free();
    } else if (m_height > 0 && m_root->size == 1) {
        Node* child = pChild(m_root, 0);
        FreeNode(m_root);
        m_root = child;
        --m_height;
    }
    return change.count > 0;
}

}  // namespace ov
