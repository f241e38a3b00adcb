/*
 * Turns counts of digits into the item type and byte size that store a number, gives the precision
 * of exact numeric types, and maps column type codes to item types. The functions keep no state
 * and read only the constant tables at the top. Whole numbers try the integer table first, short
 * decimals become currency, larger numbers a decimal sized by kDecimalSizes, and what fits none of
 * these a double.
 */
#include "framework/description/item_storage.h"

#include <array>
#include <utility>

namespace ov {
namespace {

constexpr int32_t kMaxDecimalDigits = 38;

// For each count of digits, the fewest bytes whose signed range holds them.
constexpr std::array<uint8_t, kMaxDecimalDigits + 1> kDecimalSizes = {
    0, 1, 1,  2,  2,  3,  3,  4,  4,  4,  5,  5,  6,  6,  6,  7,  7,  8,  8, 9,
    9, 9, 10, 10, 11, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 16, 16, 16};

// By the most digits that each is chosen for.
constexpr std::pair<int32_t, ItemStorage> kIntegerStorages[] = {
    {2, {ItemType::Int8, 1}},
    {4, {ItemType::Int16, 2}},
    {9, {ItemType::Int32, 4}},
    {19, {ItemType::Int64, 8}},
};

constexpr ItemStorage kDoubleStorage{ItemType::Double, 8};
constexpr ItemStorage kCurrencyStorage{ItemType::Currency, 10};
constexpr Precision kCurrencyPrecision{24, 6};
constexpr int32_t kMaxCurrencyColumnDigits = 10;

constexpr std::pair<int32_t, ItemType> kColumnTypes[] = {
    {kUntypedColumn, ItemType::None},
    {2, ItemType::Text},
    {3, ItemType::Int16},
    {4, ItemType::Int8},
    {5, ItemType::Int32},
    {6, ItemType::Float},
    {7, ItemType::Double},
    {8, ItemType::Int16},
    {9, ItemType::UInt16},
    {10, ItemType::AltDate},
    {11, ItemType::Time},
    {12, ItemType::Char},
    {13, ItemType::AltDouble},
    {14, ItemType::Date},
    {17, ItemType::Currency},
    {18, ItemType::BinaryMemo},
    {23, ItemType::FixedText},
    {24, ItemType::AutoId64},
    {25, ItemType::Int64},
    {26, ItemType::UInt32},
    {27, ItemType::UInt64},
    {28, ItemType::VarBinary},
    {kBinaryMemoColumn, ItemType::BinaryMemo},
    {33, ItemType::Int32},
    {34, ItemType::DateTime},
    {35, ItemType::Opaque8},
    {36, ItemType::UInt8},
    {37, ItemType::Boolean},
    {38, ItemType::AutoId32},
    {39, ItemType::WideText},
    {kWideTextMemoColumn, ItemType::WideTextMemo},
    {kDecimalColumn, ItemType::Decimal},
    {42, ItemType::Int32},
    {43, ItemType::VarBinary},
};

}  // namespace

// For example, (9, 0) gives Int32, (20, 0) runs past the integer table and ends as a 9-byte
// decimal, (10, 6) is currency, and (12, 4) has too many integer digits for currency and becomes a
// 7-byte decimal.
ItemStorage NumericStorage(int32_t integerDigits, int32_t decimals) {
    // A negative count, or no digits on either side, gives no size to work with.
    if (integerDigits < 0 || decimals < 0 || (integerDigits == 0 && decimals == 0))
        return kDoubleStorage;
    if (decimals == 0) {
        // The first row that is wide enough wins, so the rows must stay in rising order.
        for (const auto& [mostDigits, storage] : kIntegerStorages) {
            if (integerDigits <= mostDigits)
                return storage;
        }
    } else if (decimals <= kCurrencyPrecision.scale && integerDigits <= kMaxCurrencyColumnDigits) {
        return kCurrencyStorage;
    }
    // Subtracting keeps huge counts from overflowing a sum, and the test holds the index into
    // kDecimalSizes within 1 to 38.
    if (integerDigits > kMaxDecimalDigits - decimals)
        return kDoubleStorage;
    return {ItemType::Decimal,
            kDecimalSizes[static_cast<size_t>(integerDigits) + static_cast<size_t>(decimals)]};
}

std::optional<Precision> DefaultPrecision(ValueType type) {
    using enum ValueType;
    switch (type) {
        case Boolean: return Precision{1, 0};
        case Int8:
        case UInt8: return Precision{3, 0};
        case Int16:
        case UInt16: return Precision{5, 0};
        case Int32:
        case UInt32:
        case Word32: return Precision{10, 0};
        case Int64:
        case UInt64:
        case Opaque8: return Precision{19, 0};
        case Currency: return kCurrencyPrecision;
        default: return std::nullopt;
    }
}

ItemType nItemTypeFromColumnType(int32_t columnType) {
    for (const auto& [code, itemType] : kColumnTypes) {
        if (code == columnType)
            return itemType;
    }
    // kLongTextColumn and kTextMemoColumn have no row and rely on this fallback; kUntypedColumn
    // needs its row to escape it.
    return ItemType::TextMemo;
}

}  // namespace ov
