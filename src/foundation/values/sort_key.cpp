/*
 * Turns typed values into byte keys that can be compared without knowing their type. FormOf picks
 * an encoding for the type, and both the key length and the encoder follow from it. nBuildSortKey
 * converts a value first, then passes its bytes to nEncodeSortKey or its numeric object straight
 * to nEncodeNumeric. The encoders fill the caller's whole span and answer how many leading bytes
 * carry data; a key too short for the data cuts it and reports no error.
 */
#include "foundation/values/sort_key.h"

#include <algorithm>
#include <cstring>

#include "foundation/values/currency.h"
#include "ov/host_numeric.h"

namespace ov {
namespace {

using Key = std::span<uint8_t>;

enum class Encoding { None, Unsigned, Signed, Real, DateTime, Numeric, AnsiText, WideText, Hex, Bytes };

struct KeyForm {
    Encoding encoding;
    size_t width = 0;  // Of a number.
};

KeyForm FormOf(ValueType type) {
    using enum ValueType;
    switch (type) {
        case UInt8:
        case Char: return {Encoding::Unsigned, 1};
        case UInt16: return {Encoding::Unsigned, 2};
        case UInt32:
        case Link1: return {Encoding::Unsigned, 4};
        case UInt64: return {Encoding::Unsigned, 8};
        case Boolean:
        case Int8: return {Encoding::Signed, 1};
        case Int16: return {Encoding::Signed, 2};
        case Int64:
        case Opaque8: return {Encoding::Signed, 8};
        case Currency: return {Encoding::Signed, sizeof(ov::Currency)};
        case Float: return {Encoding::Real, 4};
        case Double: return {Encoding::Real, 8};
        case DateTime: return {Encoding::DateTime, 8};
        case Numeric: return {Encoding::Numeric};
        case RefText:
        case UnicodeString: return {Encoding::WideText};
        case AnsiString:
        case AnsiBuffer:
        case AnsiTextFormA:
        case AnsiTextFormB:
        case AnsiTextFormC:
        case WideDate:
        case WideTime:
        case AnsiDate:
        case AnsiTime: return {Encoding::AnsiText};
        case Binary: return {Encoding::Hex};
        case Link2: return {Encoding::Bytes};
        case BufferRef: return {Encoding::None};
        // Int32, and whatever else has no case of its own, is keyed by its first four bytes as a
        // signed number.
        default: return {Encoding::Signed, 4};
    }
}

// Leaves at least `reserved` zeros at the end.
size_t nFill(Key key, const void* data, size_t size, size_t reserved = 0) {
    // The inner min keeps the subtraction from wrapping when the key is shorter than the reserve.
    // Ten bytes for a key of 4 with 1 reserved give min(10, 4 - 1) = 3, and one zero follows.
    const size_t count = std::min(size, key.size() - std::min(key.size(), reserved));
    std::fill(std::copy_n(static_cast<const uint8_t*>(data), count, key.begin()), key.end(), 0);
    return count;
}

// Text data need not be aligned for its units.
char16_t UnitAt(ByteView data, size_t index) {
    char16_t unit = 0;
    std::memcpy(&unit, data.data() + 2 * index, sizeof unit);
    return unit;
}

// Each unit high byte first, so that the keys compare as the units do, which is a binary collation's order
// everywhere but among the surrogates. Leaves at least one unit of zeros at the end.
size_t nFillWide(Key key, ByteView data) {
    const size_t units = std::min(data.size(), key.size() - std::min(key.size(), sizeof(char16_t))) / 2;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = UnitAt(data, i);
        key[2 * i] = static_cast<uint8_t>(unit >> 8);
        key[2 * i + 1] = static_cast<uint8_t>(unit);
    }
    std::fill(key.begin() + static_cast<std::ptrdiff_t>(2 * units), key.end(), 0);
    return 2 * units;
}

// Works on a copy turned from low byte first to high byte first, then adjusts the sign so that
// negative numbers come first when bytes compare as unsigned. An Int32 of 1 becomes 80 00 00 01,
// and -1 becomes 7F FF FF FF.
size_t nEncodeNumber(Key key, ByteView data, KeyForm form) {
    constexpr uint8_t kSignBit = 0x80;
    uint8_t room[sizeof(Currency)];
    const Key bytes(room, form.width);
    nFill(bytes, data.data(), data.size());
    std::reverse(bytes.begin(), bytes.end());
    if (form.encoding == Encoding::DateTime) {
        // The value is keyed as two 32-bit words. Reversing all eight bytes also swapped the
        // words, and the rotation puts the first stored word in front again.
        std::rotate(bytes.begin(), bytes.begin() + sizeof(uint32_t), bytes.end());
    } else if (form.encoding == Encoding::Real && (bytes[0] & kSignBit) != 0) {
        // The bits of negative reals grow with the magnitude, so all are inverted: -2.0f (C0 00 00
        // 00) becomes 3F FF FF FF, below -1.0f (BF 80 00 00), which becomes 40 7F FF FF.
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(~byte);
    } else if (form.encoding != Encoding::Unsigned) {
        bytes[0] ^= kSignBit;
    }
    return nFill(key, room, form.width);
}

size_t nEncodeHex(Key key, ByteView data) {
    constexpr char kDigits[] = "0123456789abcdef";
    // The padding is the digit 0, not a zero byte. In a key of 4, the data 0A and 0A 00 both give
    // "0a00", and only the returned counts, 2 and 4, differ.
    std::fill(key.begin(), key.end(), '0');
    size_t count = 0;
    for (const char byte : data.substr(0, key.size() / 2)) {
        // Without the cast, a byte from 0x80 up could be negative and index before the digits.
        key[count++] = kDigits[static_cast<uint8_t>(byte) >> 4];
        key[count++] = kDigits[byte & 0xF];
    }
    return count;
}

size_t nEncodeNumeric(Key key, const IHostNumeric* numeric) {
    uint8_t bytes[kNumericSortKeySize] = {};
    if (numeric)
        numeric->WriteSortKey(bytes);
    return nFill(key, bytes, sizeof bytes);
}

}  // namespace

size_t nSortKeyLength(ValueType type, size_t payload) {
    switch (FormOf(type).encoding) {
        case Encoding::AnsiText: return payload + 1;
        case Encoding::WideText: return 2 * payload + 2;
        case Encoding::Hex: return 2 * payload;
        case Encoding::Numeric: return kNumericSortKeySize;
        default: return payload;
    }
}

size_t nEncodeSortKey(Key key, ByteView data, ValueType type, int32_t digits, int32_t scale) {
    const KeyForm form = FormOf(type);
    switch (form.encoding) {
        case Encoding::None: return nFill(key, nullptr, 0);
        case Encoding::AnsiText: return nFill(key, data.data(), data.size(), sizeof(char));
        case Encoding::WideText: return nFillWide(key, data);
        case Encoding::Bytes: return nFill(key, data.data(), data.size());
        case Encoding::Hex: return nEncodeHex(key, data);
        case Encoding::Numeric: {
            CTypedValue value;
            value.SetNumeric(digits, scale, data);
            return nEncodeNumeric(key, value.pGetNumeric());
        }
        default: return nEncodeNumber(key, data, form);
    }
}

bool bDataSortsBefore(ByteView left, ByteView right, ValueType type) {
    if (FormOf(type).encoding != Encoding::WideText)
        return left < right;
    // Wide units lie low byte first, so comparing bytes would put U+0100 (00 01) before U+0041 (41
    // 00).
    const size_t common = std::min(left.size(), right.size()) / 2;
    for (size_t i = 0; i < common; ++i) {
        if (const char16_t a = UnitAt(left, i), b = UnitAt(right, i); a != b)
            return a < b;
    }
    return left.size() < right.size();
}

size_t nBuildSortKey(const CTypedValue& value, Key key, ValueType type, int32_t integerDigits,
                     int32_t scale) {
    CTypedValue emptyText;
    emptyText.SetType(ValueType::UnicodeString);
    const CTypedValue& source = value.bIsNullOrUntyped() ? emptyText : value;
    // A null value keyed with type Empty therefore counts as a UnicodeString, not as the type it
    // held.
    if (type == ValueType::Empty)
        type = source.eGetType();

    const ValueType dataType = eDataTypeOf(type);
    CTypedValue converted;
    if (bFailed(source.nConvertTo(dataType, converted)))
        converted.SetType(dataType);
    if (IHostNumeric* numeric = converted.pGetNumeric()) {
        // A number with too many digits keeps them, and so still sorts where it belongs.
        numeric->nRescale(integerDigits + scale, scale);
        return nEncodeNumeric(key, numeric);
    }
    // The key's form follows type, not the dataType that the conversion aimed at. Digits and scale
    // matter to numerics alone, which are handled above.
    return nEncodeSortKey(key, converted.GetBytes(), type, 0, 0);
}

}  // namespace ov
