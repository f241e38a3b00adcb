#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace ov {

// An array that grows by a fixed step. Indexes are not checked. When it cannot grow it keeps its contents:
// bGrow answers false, and the operations that need the room throw std::bad_alloc.
template <class T>
class CDynArray {
public:
    static constexpr size_t kDefaultStep = 10;

    CDynArray() = default;
    explicit CDynArray(size_t step) : m_step(step) {}

    size_t nGetCount() const { return m_elements.size(); }
    size_t nCapacity() const { return m_elements.capacity(); }
    bool bIsEmpty() const { return m_elements.empty(); }
    T& operator[](size_t index) { return m_elements[index]; }
    const T& operator[](size_t index) const { return m_elements[index]; }
    T& Last() { return m_elements.back(); }
    const T& Last() const { return m_elements.back(); }
    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    bool bGrow() { return bGrowBy(m_step); }
    void Reserve(size_t capacity) {
        if (capacity > nCapacity() && !bGrowBy(capacity - nCapacity()))
            throw std::bad_alloc();
    }

    void Add(T element) { InsertAt(std::move(element), nGetCount()); }
    void InsertAt(T element, size_t index) {
        if (nGetCount() == nCapacity() && !bGrow())
            throw std::bad_alloc();
        m_elements.insert(begin() + static_cast<ptrdiff_t>(index), std::move(element));
    }
    void SetAt(T element, size_t index) { m_elements[index] = std::move(element); }
    void Fill(const T& element, size_t count) { m_elements = std::vector<T>(count, element); }

    // An element leaves the array before it is destroyed, so its destructor may look at the array.
    void RemoveAt(size_t index) {
        [[maybe_unused]] const T removed = std::move(m_elements[index]);
        m_elements.erase(begin() + static_cast<ptrdiff_t>(index));
    }
    // From the last element backwards. The storage is kept.
    void DropLast(size_t count) {
        for (; count > 0 && !bIsEmpty(); --count)
            RemoveAt(nGetCount() - 1);
    }
    void RemoveAll() { DropLast(nGetCount()); }

    void FreeExtra() { m_elements.shrink_to_fit(); }
    void Free() {
        RemoveAll();
        FreeExtra();
    }

private:
    bool bGrowBy(size_t step) {
        // Growing a long array of small elements one by one would copy it again for each.
        constexpr size_t kLongArray = 100, kSmallElement = 256, kLongArrayStep = 20;
        if (step == 1 && nCapacity() > kLongArray && sizeof(T) <= kSmallElement)
            step = kLongArrayStep;
        if (step > m_elements.max_size() - nCapacity())
            return false;
        try {
            m_elements.reserve(nCapacity() + step);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::vector<T> m_elements;
    size_t m_step = kDefaultStep;
};

// Pointers that the array does not own.
template <class T>
using CPointerArray = CDynArray<T*>;

}  // namespace ov
