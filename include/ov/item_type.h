// What an item (a column, to the host) can hold, and how it takes part in keys.
#pragma once

#include <cstdint>

#include "ov/flags.h"
#include "ov/value_type.h"

namespace ov {

enum class ItemType : int32_t {
    None = 0,
    AutoId64 = 1,  // automatic identifier, signed
    Text = 2,      // 8-bit, zero-terminated inside its size
    Int16 = 3,
    Int8 = 4,
    Int32 = 5,
    Float = 6,
    Double = 7,
    NoItem = 8,  // holds no value and gets no runtime item
    UInt16 = 9,
    AltDate = 10,  // stored like Date
    Time = 11,     // 8-bit digits HHMMSS, then as many fraction digits as the scale says
    UInt8 = 12,
    AltDouble = 13,  // stored like Double
    Date = 14,       // 8-bit digits YYYYMMDD
    TextMemo = 15,
    FixedBinary = 16,  // stored whole
    Currency = 17,     // fixed point with 6 decimals, 10 bytes
    BinaryMemo = 18,
    Int64 = 19,
    UInt64 = 20,
    FixedText = 21,  // 8-bit, stored whole without a terminator
    UInt32 = 22,
    VarBinary = 23,  // a 2-byte length, then the bytes
    DateTime = 24,   // the scale gives the fraction digits of the seconds
    Opaque8 = 25,    // eight opaque bytes, counted as a 19-digit integer
    Char = 26,
    Boolean = 27,
    AutoId32 = 28,  // automatic identifier, signed
    WideText = 29,  // UTF-16, zero-terminated inside its size
    WideTextMemo = 30,
    Decimal = 31,  // up to 38 digits
    Linked1 = 32,  // converted through the item's first link
    Linked2 = 33,  // converted through the item's second link
};

enum class KeyFlag : uint16_t {
    Primary = 0x8000,
    Unique = 0x4000,
    Duplicates = 0x2000,
    Composite = 0x1000,
    Ascending = 0x800,
    Descending = 0x400,
    // The host's own options: the module only carries them from one description to another.
    Option80 = 0x80,
    Option40 = 0x40,
    Option20 = 0x20,
};
using KeyFlags = Flags<KeyFlag>;

// A memo's value lives outside the record, which keeps a marker of this size in its place.
inline constexpr int32_t kMemoMarkerSize = 8;

constexpr bool bIsTextMemoItemType(ItemType type) {
    return type == ItemType::TextMemo || type == ItemType::WideTextMemo;
}

constexpr bool bIsMemoItemType(ItemType type) {
    return bIsTextMemoItemType(type) || type == ItemType::BinaryMemo;
}

constexpr bool bIsAutoIdItemType(ItemType type) {
    return type == ItemType::AutoId64 || type == ItemType::AutoId32;
}

constexpr bool bIsWideTextItemType(ItemType type) {
    return type == ItemType::WideText || type == ItemType::WideTextMemo;
}

constexpr bool bIsNumericItemType(ItemType type) {
    using enum ItemType;
    switch (type) {
        case AutoId64:
        case AutoId32:
        case Int8:
        case Int16:
        case Int32:
        case Int64:
        case UInt8:
        case UInt16:
        case UInt32:
        case UInt64:
        case Float:
        case Double:
        case AltDouble:
        case Currency:
        case Decimal:
        case Opaque8:
        case Boolean: return true;
        default: return false;
    }
}

// The type of the values that an item holds.
constexpr ValueType nValueTypeFromItemType(ItemType type) {
    using enum ItemType;
    switch (type) {
        case AutoId64:
        case Int64: return ValueType::Int64;
        case AutoId32:
        case Int32: return ValueType::Int32;
        case Int16: return ValueType::Int16;
        case Int8: return ValueType::Int8;
        case UInt64: return ValueType::UInt64;
        case UInt32: return ValueType::UInt32;
        case UInt16: return ValueType::UInt16;
        case UInt8: return ValueType::UInt8;
        case Float: return ValueType::Float;
        case Double:
        case AltDouble: return ValueType::Double;
        case Currency: return ValueType::Currency;
        case Decimal: return ValueType::Numeric;
        case Boolean: return ValueType::Boolean;
        case Char: return ValueType::Char;
        case Text:
        case FixedText:
        case TextMemo: return ValueType::AnsiBuffer;
        case WideText:
        case WideTextMemo: return ValueType::RefText;
        case FixedBinary:
        case VarBinary:
        case BinaryMemo: return ValueType::Binary;
        case Date:
        case AltDate: return ValueType::AnsiDate;
        case Time: return ValueType::AnsiTime;
        case DateTime: return ValueType::DateTime;
        case Opaque8: return ValueType::Opaque8;
        case Linked1: return ValueType::Link1;
        case Linked2: return ValueType::Link2;
        default: return ValueType::Empty;
    }
}

}  // namespace ov
