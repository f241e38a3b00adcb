/*
 * Manages the raw block behind an ErrorArray, whose elements are copied as bytes with no
 * constructors or destructors run. Growing, trimming and filling all go through bSetCapacity,
 * which leaves count to its callers. MoveElements hands the block itself to another array.
 */
#include "foundation/errors/error_array.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace ov {
namespace {

bool bSetCapacity(ErrorArray& array, int32_t capacity) {
    void* block = nullptr;
    if (capacity > 0) {
        block = std::realloc(array.elements,
                             static_cast<size_t>(capacity) * static_cast<size_t>(array.elementSize));
        // A failed realloc keeps the old block, so returning here leaves the array as it was. A
        // capacity of zero or less frees the block instead.
        if (!block)
            return false;
    } else {
        std::free(array.elements);
    }
    array.elements = block;
    array.capacity = std::max(capacity, 0);
    return true;
}

}  // namespace

ErrorArray::~ErrorArray() {
    std::free(elements);
}

Flag ErrorArray::bGrow() {
    return bSetCapacity(*this, capacity + step);
}

void* ErrorArray::pDestroy(uint32_t flags) {
    return pDestroyObject(this, flags);
}

void ErrorArray::Fill(const void* element, int32_t copies) {
    if (!bSetCapacity(*this, copies))
        return;
    count = capacity;
    const auto size = static_cast<size_t>(elementSize);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        std::memcpy(static_cast<char*>(elements) + i * size, element, size);
}

void ErrorArray::FreeExtra() {
    bSetCapacity(*this, count);
}

void ErrorArray::FillFrom(const void* element, int32_t copies) {
    Fill(element, copies);
}

// elementSize and step are not passed on, so both arrays must hold elements of the same size.
void MoveElements(ErrorArray& target, ErrorArray& source) {
    std::free(target.elements);
    target.elements = source.elements;
    target.count = source.count;
    target.capacity = source.capacity;
    source.elements = nullptr;
    source.count = 0;
    source.capacity = 0;
}

}  // namespace ov
