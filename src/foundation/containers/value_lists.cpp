#include "foundation/containers/value_lists.h"

#include <cstring>
#include <memory>

#include "foundation/containers/mem_btree.h"

namespace ov {
namespace {

// A list begins with its size class in one byte. An array's values follow; a nested list is this.
struct NestedList {
    char sizeClass;
    CMemBTree* tree;
};

constexpr size_t kNestedClass = 6;

// A list goes down a class only well below the capacity of that class, so that a count that hovers
// around a capacity does not copy the list each time.
constexpr size_t kShrinkBelow[] = {0, 1, 2, 6, 9, 18, 56};

size_t nCapacity(size_t sizeClass) {
    return size_t{2} << sizeClass;
}

size_t nClassOf(const char* list) {
    return static_cast<size_t>(*list);
}

CMemBTree* pTreeOf(const char* list) {
    return nClassOf(list) == kNestedClass ? reinterpret_cast<const NestedList*>(list)->tree : nullptr;
}

}  // namespace

char* CValueLists::pAllocArray(size_t sizeClass) {
    std::optional<CNodePool>& pool = m_pools[sizeClass];
    if (!pool)
        pool.emplace(1 + nCapacity(sizeClass) * m_valueSize);
    char* list = pool->pAlloc();
    *list = static_cast<char>(sizeClass);
    return list;
}

char* CValueLists::pCreate(const void* value) {
    char* list = pAllocArray(0);
    std::memcpy(list + 1, value, m_valueSize);
    return list;
}

void CValueLists::Free(char* list) {
    if (const CMemBTree* tree = pTreeOf(list)) {
        delete tree;
        delete reinterpret_cast<NestedList*>(list);
    } else if (std::optional<CNodePool>& pool = m_pools[nClassOf(list)]) {
        pool->Free(list);
    }
}

const char* CValueLists::pGetAt(const char* list, size_t index) const {
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->MoveToIndex(index);
        return tree->pGetKey();
    }
    return list + 1 + index * m_valueSize;
}

CValueLists::Place CValueLists::Find(const char* list, size_t count, const void* value) const {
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

void CValueLists::MoveToArray(char*& list, size_t count, size_t sizeClass) {
    char* array = pAllocArray(sizeClass);
    if (const CMemBTree* tree = pTreeOf(list))
        tree->nCopyKeys(array + 1);
    else
        std::memcpy(array + 1, list + 1, count * m_valueSize);
    Free(list);
    list = array;
}

void CValueLists::MoveToTree(char*& list, size_t count) {
    auto tree = std::make_unique<CMemBTree>(m_valueSize, 0, nullptr, m_order);
    tree->bBuild(list + 1, count);
    auto* nested = new NestedList{kNestedClass, nullptr};
    nested->tree = tree.release();
    Free(list);
    list = reinterpret_cast<char*>(nested);
}

void CValueLists::Insert(char*& list, size_t count, size_t index, const void* value) {
    if (const size_t sizeClass = nClassOf(list); sizeClass != kNestedClass && count == nCapacity(sizeClass)) {
        if (sizeClass + 1 == kNestedClass)
            MoveToTree(list, count);
        else
            MoveToArray(list, count, sizeClass + 1);
    }
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->bInsert(value);
        return;
    }
    char* place = list + 1 + index * m_valueSize;
    std::memmove(place + m_valueSize, place, (count - index) * m_valueSize);
    std::memcpy(place, value, m_valueSize);
}

void CValueLists::Remove(char*& list, size_t count, size_t index) {
    // Shrinking comes first: it is the only step that can fail.
    if (const size_t sizeClass = nClassOf(list); count <= kShrinkBelow[sizeClass])
        MoveToArray(list, count, sizeClass - 1);
    if (CMemBTree* tree = pTreeOf(list)) {
        tree->bDelete(pGetAt(list, index));
        return;
    }
    char* place = list + 1 + index * m_valueSize;
    std::memmove(place, place + m_valueSize, (count - index - 1) * m_valueSize);
}

}  // namespace ov
