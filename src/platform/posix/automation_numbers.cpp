// Conversions between decimals, other numbers and their texts. The decimal separator is always the point.

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "platform/automation.h"
#include "platform/wide_integer.h"

namespace ov::com {
namespace {

constexpr size_t kDecimalBits = 96;

// magnitude / 10^scale, with room for more digits than a decimal keeps.
struct Number {
    WideInteger<8> magnitude;
    int scale = 0;
    bool negative = false;

    std::string ToText() const {
        return (negative && !magnitude.bIsZero() ? "-" : "") + magnitude.ToText(scale);
    }

    // Rounds half to even. False on overflow.
    bool bRescale(int wanted) {
        for (; scale < wanted; ++scale) {
            if (!magnitude.bMultiplyAdd(10))
                return false;
        }
        uint32_t dropped = 0;
        bool droppedMore = false;
        for (; scale > wanted; --scale) {
            droppedMore = droppedMore || dropped != 0;
            dropped = magnitude.nDivide(10);
        }
        if (dropped > 5 || (dropped == 5 && (droppedMore || magnitude.limbs[0] % 2 != 0)))
            magnitude.bMultiplyAdd(1, 1);
        return true;
    }
};

Number NumberOf(const DECIMAL& decimal) {
    Number number{WideInteger<8>(decimal.low), decimal.scale, (decimal.sign & DECIMAL::kNegative) != 0};
    number.magnitude.limbs[2] = decimal.high;
    return number;
}

Number NumberOf(int64_t units, int scale = 0) {
    const auto bits = static_cast<uint64_t>(units);
    return {WideInteger<8>(units < 0 ? 0 - bits : bits), scale, units < 0};
}

// Gives up decimals until the rest fits.
HResult nToDecimal(const Number& number, DECIMAL& decimal) {
    for (int scale = std::clamp<int>(number.scale, 0, DECIMAL::kMaxScale); scale >= 0; --scale) {
        Number rounded = number;
        if (rounded.bRescale(scale) && rounded.magnitude.bFitsBits(kDecimalBits)) {
            decimal.scale = static_cast<uint8_t>(scale);
            decimal.sign = number.negative ? DECIMAL::kNegative : 0;
            decimal.high = rounded.magnitude.limbs[2];
            decimal.low = rounded.magnitude.nLow64();
            return kOk;
        }
    }
    return kOverflow;
}

template <class Integer>
HResult nToInteger(Number number, int scale, Integer& integer) {
    using Limits = std::numeric_limits<Integer>;
    const uint64_t limit = number.negative ? 0 - static_cast<uint64_t>(Limits::min()) : Limits::max();
    if (!number.bRescale(scale) || number.magnitude > WideInteger<8>(limit))
        return kOverflow;
    const uint64_t bits = number.magnitude.nLow64();
    integer = static_cast<Integer>(number.negative ? 0 - bits : bits);
    return kOk;
}

bool bTakeMinus(std::string_view& text) {
    const bool minus = text.starts_with('-');
    if (minus || text.starts_with('+'))
        text.remove_prefix(1);
    return minus;
}

std::optional<Number> ParseNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    text = text.substr(0, text.find_last_not_of(" \t") + 1);
    Number number{.negative = bTakeMinus(text)};

    const size_t mark = text.find_first_of("eE");
    bool hasDigits = false;
    bool afterPoint = false;
    for (const char character : text.substr(0, mark)) {
        if (character == '.' && !std::exchange(afterPoint, true))
            continue;
        if (character < '0' || character > '9')
            return std::nullopt;
        hasDigits = true;
        // Digits this far down are beyond what any target keeps.
        const bool kept = number.magnitude.bFitsBits(2 * kDecimalBits);
        if (kept)
            number.magnitude.bMultiplyAdd(10, static_cast<uint32_t>(character - '0'));
        number.scale += int{afterPoint} - int{!kept};
    }
    if (mark != std::string_view::npos) {
        text.remove_prefix(mark + 1);
        const bool minus = bTakeMinus(text);
        uint16_t exponent = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), exponent);
        if (error != std::errc{} || end != text.end())
            return std::nullopt;
        number.scale += minus ? exponent : -exponent;
    }
    return hasDigits ? std::optional(number) : std::nullopt;
}

std::optional<Number> ParseNumber(std::u16string_view text) {
    std::string narrow;
    for (const char16_t character : text)
        narrow += character < 0x80 ? static_cast<char>(character) : '?';
    return ParseNumber(narrow);
}

// With as many digits as the system trusts in a real of that width.
std::optional<Number> NumberOfReal(double real, int digits) {
    char text[32];
    const char* end = std::to_chars(text, std::end(text), real, std::chars_format::general, digits).ptr;
    return ParseNumber(std::string_view(text, end));
}

std::optional<Number> NumberOf(const VARIANT& variant) {
    switch (variant.vt) {
        case VarType::Empty: return Number{};
        case VarType::I1: return NumberOf(variant.cVal);
        case VarType::UI1: return NumberOf(variant.bVal);
        case VarType::Bool:
        case VarType::I2: return NumberOf(variant.iVal);
        case VarType::UI2: return NumberOf(variant.uiVal);
        case VarType::Int:
        case VarType::I4: return NumberOf(variant.lVal);
        case VarType::UInt:
        case VarType::UI4: return NumberOf(variant.ulVal);
        case VarType::I8: return NumberOf(variant.llVal);
        case VarType::UI8: return Number{WideInteger<8>(variant.ullVal)};
        case VarType::Cy: return NumberOf(variant.cyVal.units, CY::kScale);
        case VarType::Decimal: return NumberOf(variant.GetDecimal());
        case VarType::R4: return NumberOfReal(variant.fltVal, 7);
        case VarType::R8: return NumberOfReal(variant.dblVal, 15);
        case VarType::Bstr: return ParseNumber(ViewOfBstr(variant.bstrVal));
        default: return std::nullopt;
    }
}

template <class Real>
HResult nToReal(const Number& number, Real& real) {
    const std::string text =
        (number.negative ? "-" : "") + number.magnitude.ToText(0) + "e" + std::to_string(-number.scale);
    return std::from_chars(text.data(), text.data() + text.size(), real).ec == std::errc{} ? kOk : kOverflow;
}

HResult nToText(Number number, BSTR& result) {
    if (!number.bRescale(std::max(number.scale, 0)))
        return kOverflow;
    const std::string text = number.ToText();
    result = SysAllocStringLen(nullptr, static_cast<uint32_t>(text.size()));
    if (!result)
        return kOutOfMemory;
    std::copy(text.begin(), text.end(), result);
    return kOk;
}

// Writes the value of the result, and leaves its type to the caller.
HResult nConvert(const Number& number, VarType type, VARIANT& result) {
    switch (type) {
        case VarType::Bool:
            result.boolVal = number.magnitude.bIsZero() ? kVariantFalse : kVariantTrue;
            return kOk;
        case VarType::I1: return nToInteger(number, 0, result.cVal);
        case VarType::UI1: return nToInteger(number, 0, result.bVal);
        case VarType::I2: return nToInteger(number, 0, result.iVal);
        case VarType::UI2: return nToInteger(number, 0, result.uiVal);
        case VarType::I4: return nToInteger(number, 0, result.lVal);
        case VarType::UI4: return nToInteger(number, 0, result.ulVal);
        case VarType::I8: return nToInteger(number, 0, result.llVal);
        case VarType::UI8: return nToInteger(number, 0, result.ullVal);
        case VarType::Cy: return nToInteger(number, CY::kScale, result.cyVal.units);
        case VarType::R4: return nToReal(number, result.fltVal);
        case VarType::R8: return nToReal(number, result.dblVal);
        case VarType::Bstr: return nToText(number, result.bstrVal);
        case VarType::Decimal: {
            DECIMAL decimal;
            const HResult outcome = nToDecimal(number, decimal);
            result = Variant::FromDecimal(decimal).Detach();
            return outcome;
        }
        default: return kTypeMismatch;
    }
}

std::optional<Number> NumberOfTruthWord(const VARIANT& variant) {
    std::u16string word(ViewOfBstr(variant.vt == VarType::Bstr ? variant.bstrVal : nullptr));
    for (char16_t& letter : word)
        letter |= u'a' - u'A';
    if (word != u"true" && word != u"false")
        return std::nullopt;
    return NumberOf(word == u"true" ? 1 : 0);
}

}  // namespace

HResult VariantChangeType(VARIANT* target, const VARIANT* source, VarType type) {
    if (source->vt == type)
        return VariantCopy(target, source);
    std::optional<Number> number = NumberOf(*source);
    if (!number && type == VarType::Bool)
        number = NumberOfTruthWord(*source);
    if (!number)
        return kTypeMismatch;

    Variant result;
    if (source->vt == VarType::Empty && type == VarType::Bstr)
        result.bstrVal = SysAllocStringLen(u"", 0);
    else if (const HResult outcome = nConvert(*number, type, result); bFailed(outcome))
        return outcome;
    result.vt = type;
    const HResult cleared = VariantClear(target);
    if (bSucceeded(cleared))
        *target = result.Detach();
    return cleared;
}

HResult VarDecFromStr(const char16_t* text, DECIMAL* decimal) {
    const std::optional<Number> number = ParseNumber(std::u16string_view(text ? text : u""));
    return number ? nToDecimal(*number, *decimal) : kTypeMismatch;
}

HResult VarBstrFromDec(const DECIMAL* decimal, BSTR* text) {
    return nToText(NumberOf(*decimal), *text);
}

}  // namespace ov::com
