#include "testbed/host/value_rules.h"

#include <charconv>
#include <cmath>

#include "foundation/host/host_services.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/ref_string.h"
#include "foundation/time/date_time.h"
#include "foundation/values/currency.h"
#include "testbed/host/numeric.h"

namespace ov::testbed {
namespace {

using Type = ValueType;

bool bIsReal(Type type) {
    return type == Type::Float || type == Type::Double;
}

bool bIsUnsigned(Type type) {
    return (type >= Type::UInt8 && type <= Type::UInt64) || type == Type::Word32;
}

bool bIsNumber(Type type) {
    return bIsNumberType(type) || type == Type::Integer || type == Type::Opaque8;
}

bool bIsMoment(Type type) {
    return type == Type::DateTime || bIsDateDigitsType(type) || bIsTimeDigitsType(type);
}

bool bIsBytes(Type type) {
    return type == Type::Binary || type == Type::BufferRef || type == Type::Bytes8 || type == Type::Bytes16;
}

bool bIsWide(Type type) {
    return bIsWideTextType(type) || type == Type::RefTextA || type == Type::RefTextB;
}

template <class T>
int32_t nOrderOf(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// For a number that is not a real.
Decimal ExactOf(const CTypedValue& value) {
    const Type type = value.eGetType();
    if (type == Type::Numeric)
        return static_cast<const Numeric*>(value.pGetNumeric())->Get();
    if (type == Type::Boolean)
        return {WideInteger<8>(value.Get<int32_t>() != 0 ? 1 : 0)};
    // One byte more keeps an unsigned number positive.
    char bytes[sizeof(Currency) + 1] = {};
    const size_t size = value.GetBytes().copy(bytes, sizeof bytes) + (bIsUnsigned(type) ? 1 : 0);
    return Decimal::FromBytes(bytes, size, type == Type::Currency ? Currency::kScale : 0);
}

// Room for the text of any real or date-time.
constexpr size_t kShortText = 32;

// Shows the ASCII text of a number or a date-time to `use`, so that it need not be copied to the heap.
template <class Use>
auto WithDigits(const CTypedValue& value, Use use) {
    char text[kShortText];
    const auto DigitsOf = [&](auto real) {
        return ByteView(text, std::to_chars(text, std::end(text), real).ptr);
    };
    switch (value.eGetType()) {
        case Type::Boolean: return use(value.Get<int32_t>() != 0 ? "1" : "0");
        case Type::Float: return use(DigitsOf(value.Get<float>()));
        case Type::Double: return use(DigitsOf(value.Get<double>()));
        case Type::DateTime: {
            const auto moment = value.Get<CPackedDateTime>();
            moment.FormatDateDigitsA(text);
            moment.FormatTimeDigitsA(text + kDateDigits);
            return use(ByteView(text, moment == CPackedDateTime{} ? 0 : kDateDigits + kTimeDigits));
        }
        default: return use(ExactOf(value).ToText());
    }
}

// The value as 8-bit text, when it has one.
std::optional<std::string> TextOf(const CTypedValue& value) {
    const Type type = value.eGetType();
    if (bIsWide(type))
        return NarrowFromWide(value.GetWideText(), nGetHostCodePage());
    if (value.bIsAnsiText())
        return std::string(value.GetAnsiText());
    if (bIsBytes(type))
        return std::string(value.GetBytes());
    if (!bIsWrittenInDigits(type))
        return std::nullopt;
    return WithDigits(value, [](ByteView digits) { return std::string(digits); });
}

ResultCode nReadExact(const CTypedValue& value, Decimal& number) {
    const Type type = value.eGetType();
    if (bIsNumber(type) && !bIsReal(type)) {
        number = ExactOf(value);
        return ResultCode::Ok;
    }
    if (!bIsReal(type) && !bIsPlainTextType(type))
        return ResultCode::Incompatible;
    const std::string text = TextOf(value).value_or("");
    const std::optional<Decimal> parsed = Decimal::Parse(text.empty() ? "0" : text);
    number = parsed.value_or(Decimal{});
    return parsed ? ResultCode::Ok : (bIsReal(type) ? ResultCode::OutOfRange : ResultCode::Incompatible);
}

// The target already has its type.
bool bWriteExact(Decimal number, CTypedValue& target) {
    const Type type = target.eGetType();
    if (type == Type::Numeric)
        return static_cast<Numeric*>(target.pGetNumeric())->bSet(number);
    if (type == Type::Boolean) {
        target.SetBoolean(!number.magnitude.bIsZero());
        return true;
    }
    const bool rescaled = type == Type::Currency ? number.bRescale(Currency::kScale)
                                                 : number.bRescale(0, Decimal::Rounding::TowardZero);
    const size_t size = target.nGetDataSize();
    const bool fits = number.bToBytes(target.pGetStorage(), size);
    return rescaled &&
           (bIsUnsigned(type) ? !number.bIsNegative() && number.magnitude.bFitsBits(8 * size) : fits);
}

ResultCode nReadReal(const CTypedValue& value, double& real) {
    const Type type = value.eGetType();
    if (bIsReal(type)) {
        real = type == Type::Float ? value.Get<float>() : value.Get<double>();
        return ResultCode::Ok;
    }
    if (!bIsNumber(type) && !bIsPlainTextType(type))
        return ResultCode::Incompatible;
    std::string text = TextOf(value).value_or("");
    std::erase(text, ' ');
    real = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (error == std::errc::result_out_of_range)
        return ResultCode::OutOfRange;
    return end == text.data() + text.size() ? ResultCode::Ok : ResultCode::Incompatible;
}

ResultCode nConvertToNumber(const CTypedValue& source, CTypedValue& target) {
    if (!bIsReal(target.eGetType())) {
        Decimal number;
        const ResultCode result = nReadExact(source, number);
        return bFailed(result) || bWriteExact(number, target) ? result : ResultCode::OutOfRange;
    }
    double real = 0;
    const ResultCode result = nReadReal(source, real);
    if (target.eGetType() == Type::Double)
        target.SetDouble(real);
    else if (std::isinf(static_cast<float>(real)) && std::isfinite(real))
        return ResultCode::OutOfRange;
    else
        target.SetFloat(static_cast<float>(real));
    return result;
}

// A time alone gives a moment without a date.
std::optional<CPackedDateTime> MomentOf(const CTypedValue& value, bool isTime) {
    if (value.eGetType() == Type::DateTime)
        return value.Get<CPackedDateTime>();
    std::string digits = bIsTextType(value.eGetType()) ? TextOf(value).value_or("") : "?";
    std::erase(digits, ' ');
    if (digits.empty())
        return CPackedDateTime{};
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;

    CDateTime fields;
    const CWideString wide = HostTextToWide(digits);
    isTime ? fields.ParseTime(wide) : fields.ParseDate(wide);
    const com::SYSTEMTIME written = fields.ToSystemTime();
    const CPackedDateTime moment = fields.ToDateTimeValue();
    if (moment.ToSystemTime() != written)
        return std::nullopt;
    return written.year == 0 ? CPackedDateTime(0, moment.nGetTimeWord()) : moment;
}

ResultCode nConvertToMoment(const CTypedValue& source, CTypedValue& target) {
    const Type from = source.eGetType();
    const Type to = target.eGetType();
    const bool isTime = bIsTimeDigitsType(from) || (bIsTimeDigitsType(to) && !bIsDateDigitsType(from));
    const std::optional<CPackedDateTime> moment = MomentOf(source, isTime);
    if (!moment)
        return ResultCode::Incompatible;
    char digits[kTimeDigits + 1] = {};
    if (bIsTimeDigitsType(to))
        moment->FormatTimeDigitsA(digits);
    else if (moment->nGetDateWord() != 0)
        moment->FormatDateDigitsA(digits);

    if (to == Type::DateTime)
        target.SetDateTime(*moment);
    else
        target.Object().SetAnsiSz(digits);
    return ResultCode::Ok;
}

// A value whose block the allocator has refused is left empty.
ResultCode nResultOfStoring(bool hadContent, const CTypedValue& target) {
    const bool isShared = target.eGetType() == Type::RefText || target.eGetType() == Type::AnsiBuffer ||
                          target.eGetType() == Type::Binary;
    return isShared && hadContent && target.GetBytes().empty() ? ResultCode::OutOfMemory : ResultCode::Ok;
}

ResultCode nConvertToText(const CTypedValue& source, CTypedValue& target) {
    const Type type = target.eGetType();
    if (bIsWide(source.eGetType()) && !target.bIsAnsiText()) {
        target.SetWideData(type, source.GetWideText());
        return nResultOfStoring(!source.GetWideText().empty(), target);
    }
    const std::optional<std::string> text = TextOf(source);
    if (!text)
        return ResultCode::Incompatible;
    if (type == Type::RefText)
        target.Object().SetAnsiText(text->data(), static_cast<int32_t>(text->size()));
    else if (bIsWide(type))
        target.SetWideData(type, HostTextToWide(*text));
    else
        target.SetData(type, *text);
    return nResultOfStoring(!text->empty(), target);
}

// The type in which two values meet.
Type eCommonType(Type a, Type b) {
    const auto bEither = [&](auto bIs) { return bIs(a) || bIs(b); };
    if (bEither(bIsNumber))
        return bEither(bIsReal) ? Type::Double : Type::Numeric;
    if (bEither(bIsMoment))
        return bEither(bIsTimeDigitsType) ? Type::AnsiTime : Type::DateTime;
    return bEither(bIsWide) && !bEither(bIsBytes) ? Type::RefText : Type::Binary;
}

}  // namespace

bool bIsWrittenInDigits(ValueType type) {
    return bIsNumber(type) || type == Type::DateTime;
}

ResultCode nWriteDigits(const CTypedValue& source, CRefString& text) {
    return WithDigits(source, [&](ByteView digits) {
        const ResultCode result =
            digits.empty() ? text.nAssign({}) : text.nSetSize(digits.size() * sizeof(char16_t));
        if (bSucceeded(result))
            std::copy(digits.begin(), digits.end(), static_cast<char16_t*>(text.pGetData()));
        return result;
    });
}

ResultCode nConvert(const CTypedValue& source, ValueType type, CTypedValue& target) {
    target.SetType(type);
    if (target.bIsUntyped() || bIsObjectType(type) || type == Type::BufferRef)
        return ResultCode::Incompatible;
    if (source.bIsUntyped())
        return ResultCode::Ok;
    if (bIsNumber(type))
        return nConvertToNumber(source, target);
    if (bIsMoment(type))
        return nConvertToMoment(source, target);
    if (bIsBytes(type) && !bIsBytes(source.eGetType()) && !bIsTextType(source.eGetType()))
        return ResultCode::Incompatible;
    return nConvertToText(source, target);
}

ResultCode nOrder(const CTypedValue& a, const CTypedValue& b, int32_t& order) {
    const Type type = eCommonType(a.eGetType(), b.eGetType());
    CTypedValue left;
    CTypedValue right;
    if (bFailed(nConvert(a, type, left)) || bFailed(nConvert(b, type, right)))
        return ResultCode::Incompatible;

    const auto nInstant = [](const CTypedValue& value) {
        const auto moment = value.Get<CPackedDateTime>();
        return std::pair(moment.nGetDateWord(), moment.nGetTimeWord());
    };
    switch (type) {
        case Type::Double: order = nOrderOf(left.Get<double>(), right.Get<double>()); break;
        case Type::Numeric: order = nCompare(ExactOf(left), ExactOf(right)); break;
        case Type::DateTime: order = nOrderOf(nInstant(left), nInstant(right)); break;
        case Type::RefText:
            order = nOrderOf<std::u16string_view>(left.GetWideText(), right.GetWideText());
            break;
        default: order = nOrderOf(left.GetBytes(), right.GetBytes());
    }
    return ResultCode::Ok;
}

ResultCode nMultiply(const CTypedValue& a, const CTypedValue& b, CTypedValue& product) {
    const Type common = bIsReal(a.eGetType()) || bIsReal(b.eGetType()) ? Type::Double : Type::Numeric;
    CTypedValue left;
    CTypedValue right;
    if (bFailed(nConvert(a, common, left)) || bFailed(nConvert(b, common, right)))
        return ResultCode::Incompatible;
    if (common == Type::Double) {
        product.SetDouble(left.Get<double>() * right.Get<double>());
        return ResultCode::Ok;
    }

    const Decimal exact = ExactOf(left) * ExactOf(right);
    const Type own = bIsNumber(a.eGetType()) && a.eGetType() != Type::Boolean ? a.eGetType() : Type::Int64;
    for (const Type type : {own, Type::Int64, Type::Numeric}) {
        product.SetType(type);
        const bool keepsDecimals = exact.scale == 0 || type == Type::Currency || type == Type::Numeric;
        if (keepsDecimals && bWriteExact(exact, product))
            return ResultCode::Ok;
    }
    return ResultCode::OutOfRange;
}

}  // namespace ov::testbed
