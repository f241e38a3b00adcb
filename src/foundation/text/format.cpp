#include "foundation/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "foundation/text/code_pages.h"
#include "foundation/text/text_helpers.h"

namespace ov {
namespace {

using Kind = FormatArg::Kind;

// A host's message may ask for any width; none is worth more room than this.
constexpr size_t kMaxWidth = 4096;

// One "%...": what to print and how.
struct Conversion {
    TextView flags;
    size_t width = 0;
    bool leftAligned = false;
    std::optional<size_t> precision;
    char16_t letter = 0;
    const FormatArg* argument = nullptr;

    bool bHasFlag(char16_t flag) const { return flags.find(flag) != kNotFound; }
    bool bIsOneOf(TextView letters) const { return letters.find(letter) != kNotFound; }
    bool bIsUpperCase() const { return letter != nAsciiLower(letter); }
};

// Walks a format, giving each conversion its arguments.
class FormatReader {
public:
    FormatReader(TextView format, FormatArgs args) : m_rest(format), m_args(args) {}

    template <class OnLiteral, class OnConversion>
    void Read(OnLiteral onLiteral, OnConversion onConversion) {
        while (!m_rest.empty()) {
            onLiteral(Take(m_rest.find(u'%')));
            if (!bSkip(u"%"))
                break;
            if (bSkip(u"%"))
                onLiteral(u"%");
            else
                onConversion(ReadConversion());
        }
    }

private:
    Conversion ReadConversion() {
        Conversion conversion{.flags = Take(m_rest.find_first_not_of(u" +-0#"))};
        const int64_t width = nReadNumber();
        conversion.leftAligned = width < 0 || conversion.bHasFlag(u'-');
        conversion.width = static_cast<size_t>(std::abs(width));
        if (bSkip(u".")) {
            if (const int64_t precision = nReadNumber(); precision >= 0)
                conversion.precision = static_cast<size_t>(precision);
        }
        if (!bSkip(u"I64") && !bSkip(u"I32"))
            Take(m_rest.find_first_not_of(u"FLNhlz"));
        conversion.letter = m_rest.empty() ? u'\0' : Take(1).front();
        conversion.argument = pNextArgument();
        return conversion;
    }

    int64_t nReadNumber() {
        int64_t number = 0;
        if (bSkip(u"*")) {
            const FormatArg* argument = pNextArgument();
            number = argument ? static_cast<int32_t>(argument->bits) : 0;
        }
        while (!m_rest.empty() && bIsDigit(m_rest.front()))
            number = std::clamp<int64_t>(number * 10 + nDigitValue(Take(1).front()), -INT32_MAX, INT32_MAX);
        return std::max<int64_t>(number, -INT32_MAX);
    }

    TextView Take(size_t count) {
        const TextView taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    bool bSkip(TextView prefix) { return m_rest.starts_with(prefix) && !Take(prefix.size()).empty(); }

    const FormatArg* pNextArgument() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

    TextView m_rest;
    FormatArgs m_args;
    size_t m_next = 0;
};

void AppendPadded(std::u16string& out, const Conversion& conversion, TextView prefix, TextView body,
                  bool mayUseZeros = false) {
    const size_t width = std::min(conversion.width, kMaxWidth);
    const size_t padding = width - std::min(width, prefix.size() + body.size());
    if (conversion.leftAligned)
        out.append(prefix).append(body).append(padding, u' ');
    else if (mayUseZeros && conversion.bHasFlag(u'0'))
        out.append(prefix).append(padding, u'0').append(body);
    else
        out.append(padding, u' ').append(prefix).append(body);
}

TextView SignOf(const Conversion& conversion, bool negative) {
    if (negative)
        return u"-";
    return conversion.bHasFlag(u'+') ? u"+" : conversion.bHasFlag(u' ') ? u" " : u"";
}

std::u16string Widened(const char* first, const char* last, bool upperCase) {
    std::u16string text(first, last);
    for (char16_t& c : text) {
        if (upperCase && bIsAsciiLetter(c))
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

void AppendText(std::u16string& out, const Conversion& conversion, TextView text) {
    AppendPadded(out, conversion, {}, text.substr(0, conversion.precision.value_or(kNotFound)));
}

void AppendInteger(std::u16string& out, const Conversion& conversion, const FormatArg& argument) {
    const int base = conversion.bIsOneOf(u"xXp") ? 16 : conversion.letter == u'o' ? 8 : 10;
    const bool readsSign =
        conversion.bIsOneOf(u"di") || (argument.kind == Kind::Signed && !conversion.bIsOneOf(u"uxXop"));
    const bool wide = argument.isWide || argument.kind == Kind::Pointer;
    const int64_t asSigned = wide ? static_cast<int64_t>(argument.bits) : static_cast<int32_t>(argument.bits);
    const bool negative = readsSign && asSigned < 0 && (argument.kind == Kind::Signed || !wide);
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(asSigned)
                               : wide   ? argument.bits
                                        : static_cast<uint32_t>(argument.bits);

    char digits[24];
    const char* end = std::to_chars(digits, std::end(digits), magnitude, base).ptr;
    std::u16string body = Widened(digits, end, conversion.bIsOneOf(u"Xp"));
    const size_t fewestDigits =
        conversion.letter == u'p' ? 2 * sizeof(void*) : std::min(conversion.precision.value_or(0), kMaxWidth);
    body.insert(0, fewestDigits - std::min(fewestDigits, body.size()), u'0');

    TextView prefix = readsSign ? SignOf(conversion, negative) : TextView();
    if (conversion.bHasFlag(u'#') && magnitude != 0 && base != 10)
        prefix = base == 8 ? u"0" : conversion.bIsUpperCase() ? u"0X" : u"0x";
    AppendPadded(out, conversion, prefix, body, !conversion.precision);
}

void AppendReal(std::u16string& out, const Conversion& conversion, double value) {
    constexpr size_t kDefaultPrecision = 6, kRoomBesidePrecision = 320;
    const size_t precision = std::min(conversion.precision.value_or(kDefaultPrecision), kMaxWidth);
    const std::chars_format style = conversion.bIsOneOf(u"f")    ? std::chars_format::fixed
                                    : conversion.bIsOneOf(u"eE") ? std::chars_format::scientific
                                    : conversion.bIsOneOf(u"aA") ? std::chars_format::hex
                                                                 : std::chars_format::general;
    std::string digits(precision + kRoomBesidePrecision, '\0');
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value), style,
                                    static_cast<int>(precision))
                          .ptr;
    CWideString prefix = SignOf(conversion, std::signbit(value));
    if (style == std::chars_format::hex)
        prefix += conversion.bIsUpperCase() ? u"0X" : u"0x";
    AppendPadded(out, conversion, prefix, Widened(digits.data(), end, conversion.bIsOneOf(u"EGA")),
                 std::isfinite(value));
}

void AppendArgument(std::u16string& out, const Conversion& conversion, const FormatArg& argument) {
    const auto character = static_cast<char16_t>(argument.bits);
    if (argument.kind == Kind::Text)
        AppendText(out, conversion, argument.text);
    else if (argument.kind == Kind::NarrowText)
        AppendText(out, conversion, WideFromNarrow(argument.narrow, kCodePage1252));
    else if (argument.kind == Kind::Real)
        AppendReal(out, conversion, argument.real);
    else if (conversion.bIsOneOf(u"cC") || (argument.kind == Kind::Character && conversion.bIsOneOf(u"sS")))
        AppendText(out, conversion, {&character, 1});
    else
        AppendInteger(out, conversion, argument);
}

size_t nEstimateOf(const Conversion& conversion) {
    constexpr size_t kCharacterRoom = 2, kIntegerRoom = 32, kRealRoom = 512, kPrefixRoom = 2;
    const size_t width = std::min(conversion.width, kMaxWidth);
    const size_t prefix = conversion.bHasFlag(u'#') ? kPrefixRoom : 0;
    if (!conversion.bIsOneOf(u"cCsS")) {
        const size_t room = conversion.bIsOneOf(u"eEfgGaA") ? kRealRoom : kIntegerRoom;
        return prefix + std::max(room, width + std::min(conversion.precision.value_or(0), kMaxWidth));
    }
    size_t length = kCharacterRoom;
    if (conversion.bIsOneOf(u"sS") && conversion.argument)
        length = std::max<size_t>(1, conversion.argument->text.size() + conversion.argument->narrow.size());
    return prefix + std::min(std::max(length, width), conversion.precision.value_or(kNotFound));
}

}  // namespace

CWideString FormatV(TextView format, FormatArgs args) {
    std::u16string out;
    out.reserve(nPrintfSizeEstimate(format, args));
    FormatReader(format, args)
        .Read([&](TextView literal) { out.append(literal); },
              [&](const Conversion& conversion) {
                  if (conversion.argument)
                      AppendArgument(out, conversion, *conversion.argument);
              });
    return CWideString(std::move(out));
}

size_t nPrintfSizeEstimate(TextView format, FormatArgs args) {
    size_t estimate = 0;
    FormatReader(format, args)
        .Read([&](TextView literal) { estimate += 2 * literal.size(); },
              [&](const Conversion& conversion) { estimate += nEstimateOf(conversion); });
    return estimate;
}

}  // namespace ov
