/*
 * Searches the tree and moves its cursor, which is a plain entry position, m_position, rather than
 * a pointer into a node. The weight in each cell counts the entries beneath it, so a descent from
 * m_root can add up what lies to the left or subtract it from a wanted position. Both descents
 * give a Spot, a leaf cell with the position of its first entry. Finding, seeking and stepping by
 * keys turn a Spot into a position, and the getters descend again from m_position.
 */
#include <algorithm>

#include "foundation/containers/mem_btree_cell.h"

namespace ov {

using namespace btree_cell;

size_t CMemBTree::nWeightBefore(Node* node, size_t index) const {
    size_t weight = 0;
    for (size_t i = 0; i < index; ++i)
        weight += nWeight(pCell(node, i));
    return weight;
}

// Binary search for the first key above the given one, so an equal key lies just before the
// result. Among 10, 20 and 30, the key 20 gives 2 and the key 5 gives 0.
size_t CMemBTree::nCountNotAbove(Node* node, const void* key) const {
    size_t low = 0;
    for (size_t high = node->size; low < high;) {
        const size_t middle = (low + high) / 2;
        if (m_compare(pKeyOf(pCell(node, middle)), key, m_keySize) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A child holds the keys from its own up to the next child's. A key below them all gives the count
// 0, which is raised to 1 so that the subtraction picks child 0 instead of wrapping.
size_t CMemBTree::nRoute(Node* node, const void* key) const {
    return std::max<size_t>(nCountNotAbove(node, key), 1) - 1;
}

// Gives null for an absent key, with the index at which it would go.
char* CMemBTree::pFindCell(Node* leaf, const void* key, size_t& index) const {
    index = nCountNotAbove(leaf, key);
    if (index == 0 || m_compare(pKeyOf(pCell(leaf, index - 1)), key, m_keySize) != 0)
        return nullptr;
    return pCell(leaf, --index);
}

CValueLists::Place CMemBTree::FindValue(char* cell, const void* value) const {
    if (!value || m_valueSize == 0)
        return {0, true};
    if (nWeight(cell) > 1)
        return m_lists.Find(ListOf(cell), nWeight(cell), value);
    const int order = std::memcmp(pSlot(cell), value, m_valueSize);
    return {order < 0 ? 1U : 0U, order == 0};
}

CMemBTree::Spot CMemBTree::FindKey(const void* key) const {
    if (!m_root)
        return {nullptr, 0};
    Node* node = m_root;
    size_t position = 0;
    size_t index = 0;
    for (size_t level = m_height; level > 0; --level) {
        index = nRoute(node, key);
        position += nWeightBefore(node, index);
        node = pChild(node, index);
    }
    char* cell = pFindCell(node, key, index);
    return {cell, position + nWeightBefore(node, index)};
}

CMemBTree::Spot CMemBTree::FindPosition(size_t position) const {
    // Also covers an empty tree, and lets the loop below stop at a cell: with leaf weights 3, 1
    // and 2, position 5 leaves rest at 1 in the third cell, whose first entry is at 4.
    if (position >= m_count)
        return {nullptr, m_count};
    Node* node = m_root;
    size_t rest = position;
    for (size_t level = m_height;; --level) {
        size_t index = 0;
        while (rest >= nWeight(pCell(node, index)))
            rest -= nWeight(pCell(node, index++));
        if (level == 0)
            return {pCell(node, index), position - rest};
        node = pChild(node, index);
    }
}

bool CMemBTree::bFind(const void* key, const void* value) {
    const Spot spot = FindKey(key);
    const CValueLists::Place place = spot.cell ? FindValue(spot.cell, value) : CValueLists::Place{0, false};
    // Set even when nothing is found, to where the entry would go; CValueLists::Find reads the
    // position after such a miss.
    m_position = spot.position + place.index;
    return place.found;
}

const char* CMemBTree::pSeek(const void* key, Flags<Seek> flags) {
    const Spot spot = FindKey(key);
    if (!spot.cell && flags.bHas(Seek::Exact))
        return nullptr;
    if (flags.bHas(Seek::Backward)) {
        // One past the key's last value, or past the entries below an absent key, so the step back
        // lands on the last entry not above the key.
        const size_t after = spot.position + (spot.cell ? nWeight(spot.cell) : 0);
        if (after == 0)
            return nullptr;
        m_position = after - 1;
    } else {
        if (spot.position == m_count)
            return nullptr;
        m_position = spot.position;
    }
    return pGetValue();
}

// The position reached by stepping over up to `delta` keys without passing the position `last`.
size_t CMemBTree::nStepKeys(int64_t delta, size_t last, int64_t& steps) const {
    Spot spot = FindPosition(m_position);
    for (; steps < delta && spot.cell && spot.position + nWeight(spot.cell) <= last; ++steps)
        spot = FindPosition(spot.position + nWeight(spot.cell));
    for (; steps > delta && spot.position > 0; --steps)
        spot = FindPosition(spot.position - 1);
    return spot.position;
}

bool CMemBTree::bMove(int64_t delta, int64_t* moved, Flags<Move> flags) {
    if (moved)
        *moved = 0;
    if (m_count == 0)
        return false;
    const size_t last = flags.bHas(Move::PastEnd) ? m_count : m_count - 1;
    if (delta == 0)
        return m_position <= last;

    int64_t steps = 0;
    size_t target = 0;
    if (flags.bHas(Move::ByKeys)) {
        target = nStepKeys(delta, last, steps);
    } else {
        const auto from = static_cast<int64_t>(m_position);
        // The upper bound is held at 0 or more for a cursor already past `last`. With `last` 9,
        // position 8 and delta 5, steps becomes 1; without Move::Partial the caller is told 1 but
        // the cursor stays.
        steps = std::clamp(delta, -from, std::max<int64_t>(static_cast<int64_t>(last) - from, 0));
        target = static_cast<size_t>(from + steps);
    }
    if (moved)
        *moved = steps;
    if (steps == 0 || (steps != delta && !flags.bHas(Move::Partial)))
        return false;
    m_position = target;
    return true;
}

const char* CMemBTree::pGetKey() const {
    const Spot spot = FindPosition(m_position);
    return spot.cell ? pKeyOf(spot.cell) : nullptr;
}

const char* CMemBTree::pGetValue() const {
    const Spot spot = FindPosition(m_position);
    if (!spot.cell || m_valueSize == 0)
        return nullptr;
    if (nWeight(spot.cell) == 1)
        return pSlot(spot.cell);
    return m_lists.pGetAt(ListOf(spot.cell), m_position - spot.position);
}

size_t CMemBTree::nGetValueCount() const {
    const Spot spot = FindPosition(m_position);
    return spot.cell ? nWeight(spot.cell) : 0;
}

size_t CMemBTree::nCopyKeys(void* keys) const {
    if (!m_root)
        return 0;
    char* out = static_cast<char*>(keys);
    size_t entries = 0;
    size_t keysBeforeCursor = 0;
    VisitNodes(m_root, m_height, [&](Node* node, size_t level) {
        for (size_t i = 0; level == 0 && i < node->size; ++i) {
            char* cell = pCell(node, i);
            out = std::copy_n(pKeyOf(cell), m_keySize, out);
            entries += nWeight(cell);
            // Counts the keys whose entries all lie before the cursor: weights 2, 1 and 3 with
            // m_position 3 give 2.
            if (entries <= m_position)
                ++keysBeforeCursor;
        }
    });
    return keysBeforeCursor;
}

}  // namespace ov
