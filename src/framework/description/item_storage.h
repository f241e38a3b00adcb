// How numeric columns and the columns of a parsed query map onto item types.
#pragma once

#include <optional>

#include "ov/item_type.h"
#include "ov/value_type.h"

namespace ov {

struct ItemStorage {
    ItemType type;
    int32_t size;

    bool operator==(const ItemStorage&) const = default;
};

// The smallest item that holds a number with so many digits before and after the point.
ItemStorage NumericStorage(int32_t integerDigits, int32_t decimals);

struct Precision {
    int32_t digits;  // decimals included
    int32_t scale;
};

// The digits that an exact numeric value type stands for; nothing for any other type.
std::optional<Precision> DefaultPrecision(ValueType type);

// The item type for a column type of the SQL module. One it does not know becomes a text memo.
ItemType nItemTypeFromColumnType(int32_t columnType);

}  // namespace ov
