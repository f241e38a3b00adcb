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

// The column types of the SQL module that get a treatment of their own.
inline constexpr int32_t kUntypedColumn = 0;
inline constexpr int32_t kLongTextColumn = 15;
inline constexpr int32_t kLongBinaryColumn = 16;
inline constexpr int32_t kTextMemoColumn = 29;
inline constexpr int32_t kBinaryMemoColumn = 30;
inline constexpr int32_t kWideTextMemoColumn = 40;
inline constexpr int32_t kDecimalColumn = 41;

// The item type for a column type of the SQL module. One it does not know becomes a text memo.
ItemType nItemTypeFromColumnType(int32_t columnType);

}  // namespace ov
