#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/containers/node_pool.h"
#include "foundation/containers/value_lists.h"
#include "ov/flags.h"

namespace ov {

// An ordered map in memory, from keys of one size to any number of values of one size. An entry is
// one value of one key; the values of a key are in byte order. Every node knows how many entries lie
// under each of its children, so going to the n-th entry takes logarithmic time, and the cursor is
// simply a position, which inserts and deletes adjust to keep it on its entry.
//
// Addresses given out have no alignment and last until the next change. When memory runs out an
// operation throws and the tree keeps the entries it had.
class CMemBTree {
public:
    using KeyCompare = int (*)(const void* left, const void* right, size_t size);

    enum class Seek {
        Exact = 1,     // a key that is absent is not replaced by its neighbour
        Backward = 2,  // the last value of the greatest key up to this one, not the first from it on
    };
    enum class Move {
        ByKeys = 1,   // steps are keys, entered at their first value
        Partial = 2,  // fewer steps than asked will do
        PastEnd = 4,  // the place after the last entry counts as a step
    };

    // A value size of 0 makes a set of keys. No comparison means byte order. The order is the most
    // keys that a node holds; 0 chooses the usual one.
    CMemBTree(size_t keySize, size_t valueSize, KeyCompare compare = nullptr, size_t order = 0);
    ~CMemBTree() { Free(); }

    size_t nCount() const { return m_count; }
    size_t nGetKeyCount() const { return m_keyCount; }
    void Free();

    // False when the pair is already there.
    bool bInsert(const void* key, const void* value = nullptr);
    // Without a value the key goes with all its values. A cursor on what goes moves to what follows.
    bool bDelete(const void* key, const void* value = nullptr);
    // Fills an empty tree from packed (key, value) records. A repeated pair leaves it empty.
    bool bBuild(const void* pairs, size_t count);

    // Puts the cursor on the pair, or on the key's first value, or else where that would be.
    bool bFind(const void* key, const void* value = nullptr);
    // Moves the cursor only when it lands on an entry, and gives that entry's value.
    const char* pSeek(const void* key, Flags<Seek> flags = {});
    void MoveFirst() { m_position = 0; }
    void MoveEnd() { m_position = m_count; }
    void MoveToIndex(size_t index) { m_position = index < m_count ? index : m_count; }
    // A move that fails leaves the cursor alone; `moved` still tells how far it could have gone.
    bool bMove(int64_t delta, int64_t* moved = nullptr, Flags<Move> flags = {});

    // The entry under the cursor: null or 0 past the end.
    size_t nGetPosition() const { return m_position; }
    const char* pGetKey() const;
    const char* pGetValue() const;
    size_t nGetValueCount() const;
    // Copies every key in order, and gives the index there of the cursor's key.
    size_t nCopyKeys(void* keys) const;

private:
    // Leaves and inner nodes have one form, a count and then that many cells, so that the same code
    // splits, merges and balances both. A cell is {weight, slot, key}. In a leaf the weight counts the
    // key's values, and the slot holds the only one or points to their list. In an inner node the
    // slot points to a child, whose entries the weight counts and whose first key the key repeats.
    struct Node {
        size_t size;
    };
    // A key's cell with the position of its first value; no cell when the key is absent.
    struct Spot {
        char* cell;
        size_t position;
    };
    // What an insert or a delete did: `count` entries came or went at `position`.
    struct Change {
        size_t position = 0;
        size_t count = 0;
    };

    char* pCell(Node* node, size_t index) const;
    char* pKeyOf(char* cell) const;
    Node* pChild(Node* node, size_t index) const;
    size_t nWeightBefore(Node* node, size_t index) const;
    size_t nCountNotAbove(Node* node, const void* key) const;
    size_t nRoute(Node* node, const void* key) const;
    char* pFindCell(Node* leaf, const void* key, size_t& index) const;
    CValueLists::Place FindValue(char* cell, const void* value) const;
    Spot FindKey(const void* key) const;
    Spot FindPosition(size_t position) const;
    size_t nStepKeys(int64_t delta, size_t last, int64_t& steps) const;
    template <class Visit>
    void VisitNodes(Node* node, size_t level, const Visit& visit) const;

    Node* pNewNode();
    void FreeNode(Node* node);
    char* pOpenCells(Node* node, size_t index, size_t count);
    void CloseCells(Node* node, size_t index, size_t count);
    void MoveCells(Node* from, size_t fromIndex, Node* to, size_t toIndex, size_t count);
    void Summarise(Node* parent, size_t index);
    void AddChild(Node* parent, size_t index, Node* child);
    void Balance(Node* parent, size_t left);
    void MakeRoom(Node* parent, size_t index);
    void Refill(Node* parent, size_t index);
    Change Insert(Node* node, size_t level, const void* key, const void* value);
    Change InsertIntoLeaf(Node* leaf, const void* key, const void* value);
    Change Delete(Node* node, size_t level, const void* key, const void* value);
    Change DeleteFromLeaf(Node* leaf, const void* key, const void* value);

    const size_t m_keySize;
    const size_t m_valueSize;
    const size_t m_cellSize;
    const size_t m_order;
    const KeyCompare m_compare;
    CNodePool m_nodes;
    CValueLists m_lists;

    Node* m_root = nullptr;
    size_t m_height = 0;  // the level of the root; leaves are at level 0
    size_t m_count = 0;
    size_t m_keyCount = 0;
    size_t m_position = 0;
};

}  // namespace ov
