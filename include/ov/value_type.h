#pragma once

#include <cstdint>

namespace ov {

// The kinds of the host's typed values, with the storage of each. Any other code stands for the empty value.
enum class ValueType : int32_t {
    Empty = 0,
    Boolean = 1,  // 4 bytes; anything but 0 is true.
    UInt8 = 2,
    UInt16 = 3,
    UInt32 = 4,
    UInt64 = 5,
    Int8 = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    Currency = 10,  // Millionths, as an 80-bit integer.
    Float = 11,
    Double = 12,
    Numeric = 13,     // An IHostNumeric of up to 38 digits.
    Word32 = 14,      // A 32-bit integer that never reports a sign.
    Integer = 15,     // Another name for Int32, and stored as that.
    RefText = 16,     // Shared UTF-16 text.
    Char = 17,        // One 8-bit character.
    AnsiString = 18,  // Owned, zero-terminated 8-bit text.
    AnsiBuffer = 19,  // Shared 8-bit text.

    // Further text forms of the host. They count as text, but no value here holds one.
    WideTextForm = 20,
    AnsiTextFormA = 21,
    AnsiTextFormB = 22,
    AnsiTextFormC = 23,
    AnsiTextFormD = 134,

    WideDate = 24,   // YYYYMMDD.
    WideTime = 25,   // HHMMSSmmm.
    DateTime = 26,   // A CPackedDateTime.
    Opaque8 = 27,    // Eight opaque bytes, which items treat as a signed integer.
    Binary = 28,     // Shared bytes.
    BufferRef = 29,  // Address and size of bytes that the value does not own.
    CountedObjectA = 30,
    CountedObjectB = 50,
    CountedObjectC = 65,
    WideChar = 81,
    ComObject = 83,
    HostObjectA = 108,
    UnicodeString = 110,  // Owned, zero-terminated UTF-16 text.
    HostObjectB = 111,
    AnsiDate = 128,  // YYYYMMDD.
    AnsiTime = 129,  // HHMMSSmmm.

    // In a typed value these two are host objects. In bound buffers, record images and sort keys they are the
    // plain bytes that an item's link makes of the object, and never an address.
    Link1 = 135,
    Link2 = 136,

    HostObjectC = 141,
    HostObjectD = 142,
    HostObjectE = 143,
    RefTextA = 148,  // As RefText, which their copies become.
    RefTextB = 149,
    Bytes8 = 150,
    Bytes16 = 151,
};

// The type word of a value: its type in the low byte, and two flags.
inline constexpr uint16_t kValueTypeMask = 0x00FF;
inline constexpr uint16_t kValueNullFlag = 0x0100;
inline constexpr uint16_t kValueHostFlag = 0x0400;  // The host's own: carried through copies and conversions.
inline constexpr uint16_t kValueFlags = kValueNullFlag | kValueHostFlag;

// Date and time digits count as text in these three groups.
constexpr bool bIsAnsiTextType(ValueType type) {
    using enum ValueType;
    return (type >= Char && type <= AnsiBuffer) || (type >= AnsiTextFormA && type <= AnsiTextFormC) ||
           type == AnsiDate || type == AnsiTime || type == AnsiTextFormD;
}

constexpr bool bIsWideTextType(ValueType type) {
    using enum ValueType;
    return type == RefText || type == WideTextForm || type == WideDate || type == WideTime ||
           type == WideChar || type == UnicodeString;
}

constexpr bool bIsTextType(ValueType type) {
    return bIsAnsiTextType(type) || bIsWideTextType(type);
}

constexpr bool bIsDateDigitsType(ValueType type) {
    return type == ValueType::WideDate || type == ValueType::AnsiDate;
}

constexpr bool bIsTimeDigitsType(ValueType type) {
    return type == ValueType::WideTime || type == ValueType::AnsiTime;
}

// Text other than date and time digits.
constexpr bool bIsPlainTextType(ValueType type) {
    return bIsTextType(type) && !bIsDateDigitsType(type) && !bIsTimeDigitsType(type);
}

// Booleans, integers, reals and decimals.
constexpr bool bIsNumberType(ValueType type) {
    return type >= ValueType::Boolean && type <= ValueType::Word32;
}

// Counted, COM and host objects: a value holds a reference to them, and no data.
constexpr bool bIsObjectType(ValueType type) {
    using enum ValueType;
    return type == CountedObjectA || type == CountedObjectB || type == CountedObjectC || type == ComObject ||
           type == HostObjectA || type == HostObjectB || type == Link1 || type == Link2 ||
           (type >= HostObjectC && type <= HostObjectE);
}

// The type of a value that carries an item's plain bytes. It differs from the item's own for the links.
constexpr ValueType eDataTypeOf(ValueType type) {
    return type == ValueType::Link1 ? ValueType::Int32
                                    : (type == ValueType::Link2 ? ValueType::Binary : type);
}

}  // namespace ov
