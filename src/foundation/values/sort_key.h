#pragma once

// Keys that compare byte by byte, for the in-memory indexes. Numbers and dates come out in their own order.

#include <cstdint>
#include <span>

#include "foundation/values/typed_value.h"

namespace ov {

// The size of the keys of an item. The payload counts characters for wide text and bytes otherwise.
size_t nSortKeyLength(ValueType type, size_t payload);

// Fills the whole key from the data of a value of the type, cutting what does not fit, and answers the number
// of bytes that stand for the data. Digits and scale give the layout of a numeric's data.
size_t nEncodeSortKey(std::span<uint8_t> key, ByteView data, ValueType type, int32_t digits, int32_t scale);

// The same for a value, converted to the type (Empty keeps its own). A null value counts as the empty text,
// and one that cannot be converted as a fresh value of the type.
size_t nBuildSortKey(const CTypedValue& value, std::span<uint8_t> key, ValueType type, int32_t integerDigits,
                     int32_t scale);

// Whether the data of a value of the type comes before that of another in the order of their keys, for data
// that is compared whole instead.
bool bDataSortsBefore(ByteView left, ByteView right, ValueType type);

}  // namespace ov
