#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

namespace ov {

// The bit of a deleting position's argument that asks for the memory to be freed as well.
inline constexpr uint32_t kFreeMemory = 1;

// What a deleting position does, for an object whose most derived class is T or, when T's destructor is
// virtual, begins with T.
template <class T>
void* pDestroyObject(T* object, uint32_t flags) {
    const auto address = reinterpret_cast<uintptr_t>(object);
    if constexpr (std::has_virtual_destructor_v<T>)
        object->~T();
    else
        object->T::~T();
    if (flags & kFreeMemory)
        ::operator delete(object);
    return reinterpret_cast<void*>(address);
}

// Base of the objects whose count any thread may change. A new object has a count of 0.
class COVUnknown {
public:
    // 0. The deleting position: destroys the object and answers its address.
    virtual void* pDestroy(uint32_t flags) = 0;

    // 1. Answers the count left; the object is gone when that is 0.
    virtual int32_t nRelease() {
        const int32_t left = --m_refCount;
        if (left == 0)
            pDestroy(kFreeMemory);
        return left;
    }

    void Retain() { ++m_refCount; }

protected:
    COVUnknown() = default;
    // The count belongs to an object, not to its content.
    COVUnknown(const COVUnknown&) noexcept {}
    COVUnknown& operator=(const COVUnknown&) noexcept { return *this; }
    ~COVUnknown() = default;

private:
    std::atomic<int32_t> m_refCount{0};
};

}  // namespace ov
