// The deleting position of the tables that the host calls.
#pragma once

#include <cstdint>

namespace ov {

// Destroys the object whatever its counts say, and frees its memory when bit 0 asks for that.
template <class T>
void* pDestroyForHost(T* object, uint32_t flags) {
    if (flags & 1) {
        delete object;
        return nullptr;
    }
    object->~T();
    return object;
}

}  // namespace ov
