#include "foundation/containers/value_lists.h"

#include <cstring>
#include <memory>
#include <new>

#include "foundation/containers/mem_btree.h"

namespace ov {

// Every list begins with its size class. An array's values follow in the same block, which comes from the
// pool of its class; the tree of a larger list has a block of its own, made with it.
struct ValueList::Block {
    uint8_t sizeClass;

    char* pValues() { return reinterpret_cast<char*>(this) + sizeof sizeClass; }
};

struct ValueList::TreeBlock : Block {
    std::unique_ptr<CMemBTree> tree;
};

namespace {

constexpr uint8_t kTreeClass = 6;

// A list goes down a class only well below the capacity of that class, so that a count that hovers
// around a capacity does not copy the list each time.
constexpr size_t kShrinkBelow[] = {0, 1, 2, 6, 9, 18, 56};

size_t nCapacity(size_t sizeClass) {
    return size_t{2} << sizeClass;
}

}  // namespace

// The only place that tells the two blocks apart, by the class that both begin with.
ValueList::TreeBlock* CValueLists::pTreeBlockOf(ValueList list) {
    return list.m_block->sizeClass == kTreeClass ? static_cast<ValueList::TreeBlock*>(list.m_block) : nullptr;
}

CMemBTree* CValueLists::pTreeOf(ValueList list) {
    const ValueList::TreeBlock* block = pTreeBlockOf(list);
    return block ? block->tree.get() : nullptr;
}

ValueList CValueLists::AllocArray(size_t sizeClass) {
    std::optional<CNodePool>& pool = m_pools[sizeClass];
    if (!pool)
        pool.emplace(sizeof(ValueList::Block::sizeClass) + nCapacity(sizeClass) * m_valueSize);
    return ValueList(new (pool->pAlloc()) ValueList::Block{static_cast<uint8_t>(sizeClass)});
}

ValueList CValueLists::Create(const void* value) {
    const ValueList list = AllocArray(0);
    std::memcpy(list.m_block->pValues(), value, m_valueSize);
    return list;
}

void CValueLists::Free(ValueList list) {
    if (ValueList::TreeBlock* block = pTreeBlockOf(list))
        delete block;
    else if (std::optional<CNodePool>& pool = m_pools[list.m_block->sizeClass])
        pool->Free(reinterpret_cast<char*>(list.m_block));
}

const char* CValueLists::pGetAt(ValueList list, size_t index) const {
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->MoveToIndex(index);
        return tree->pGetKey();
    }
    return list.m_block->pValues() + index * m_valueSize;
}

CValueLists::Place CValueLists::Find(ValueList list, size_t count, const void* value) const {
    if (CMemBTree* tree = pTreeOf(list)) {
        const bool found = tree->bFind(value);
        return {tree->nGetPosition(), found};
    }
    size_t low = 0;
    for (size_t high = count; low < high;) {
        const size_t middle = (low + high) / 2;
        const int order = std::memcmp(pGetAt(list, middle), value, m_valueSize);
        if (order == 0)
            return {middle, true};
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {low, false};
}

void CValueLists::MoveToArray(ValueList& list, size_t count, size_t sizeClass) {
    const ValueList array = AllocArray(sizeClass);
    if (const CMemBTree* tree = pTreeOf(list))
        tree->nCopyKeys(array.m_block->pValues());
    else
        std::memcpy(array.m_block->pValues(), list.m_block->pValues(), count * m_valueSize);
    Free(list);
    list = array;
}

void CValueLists::MoveToTree(ValueList& list, size_t count) {
    auto block = std::make_unique<ValueList::TreeBlock>();
    block->sizeClass = kTreeClass;
    block->tree = std::make_unique<CMemBTree>(m_valueSize, 0, nullptr, m_order);
    block->tree->bBuild(list.m_block->pValues(), count);
    Free(list);
    list = ValueList(block.release());
}

void CValueLists::Insert(ValueList& list, size_t count, size_t index, const void* value) {
    if (const size_t sizeClass = list.m_block->sizeClass;
        sizeClass != kTreeClass && count == nCapacity(sizeClass)) {
        if (sizeClass + 1 == kTreeClass)
            MoveToTree(list, count);
        else
            MoveToArray(list, count, sizeClass + 1);
    }
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->bInsert(value);
        return;
    }
    char* place = list.m_block->pValues() + index * m_valueSize;
    std::memmove(place + m_valueSize, place, (count - index) * m_valueSize);
    std::memcpy(place, value, m_valueSize);
}

void CValueLists::Remove(ValueList& list, size_t count, size_t index) {
    // Shrinking comes first: it is the only step that can fail.
    if (const size_t sizeClass = list.m_block->sizeClass; count <= kShrinkBelow[sizeClass])
        MoveToArray(list, count, sizeClass - 1);
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->bDelete(pGetAt(list, index));
        return;
    }
    char* place = list.m_block->pValues() + index * m_valueSize;
    std::memmove(place, place + m_valueSize, (count - index - 1) * m_valueSize);
}

}  // namespace ov
