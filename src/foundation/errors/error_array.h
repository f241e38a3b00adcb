#pragma once

// Typed access to the arrays of an error.

#include <algorithm>
#include <span>

#include "ov/error.h"

namespace ov {

template <class T>
std::span<T> ElementsOf(const ErrorArray& array) {
    return {static_cast<T*>(array.elements), static_cast<size_t>(array.count)};
}

// False, and nothing inserted, when memory runs out.
template <class T>
bool bInsertElement(ErrorArray& array, int32_t index, T element) {
    if (array.count == array.capacity && !array.bGrow())
        return false;
    ++array.count;
    const std::span<T> all = ElementsOf<T>(array);
    std::move_backward(all.begin() + index, all.end() - 1, all.end());
    all[static_cast<size_t>(index)] = element;
    return true;
}

template <class T>
bool bAppendElement(ErrorArray& array, T element) {
    return bInsertElement(array, array.count, element);
}

// Gives `target`, which must be empty, the elements of `source`.
void MoveElements(ErrorArray& target, ErrorArray& source);

}  // namespace ov
