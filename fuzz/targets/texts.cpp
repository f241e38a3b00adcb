// Dates, times and numbers that arrive as text.
#include <algorithm>
#include <cmath>

#include "foundation/text/number_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/time/date_time.h"
#include "foundation/time/variant_date.h"
#include "foundation/values/currency.h"
#include "foundation/values/variant_conversion.h"
#include "fuzz/targets/targets.h"

namespace ov::fuzz {
namespace {

bool bIsAllDigits(TextView text) {
    return std::ranges::all_of(text, bIsDigit);
}

// Sends the moment read from the text through a VARIANT date and back. ParseDate's outcome is not
// asked for: a text that gives no usable date drops out when bMakeVariantDate refuses it.
void CheckDateDigits(TextView text) {
    CDateTime moment;
    moment.ParseDate(text);
    const CWideString digits = moment.FormatDateTimeMs();
    com::DATE date = 0;
    com::SYSTEMTIME back;
    // The system takes the years below 100 for others.
    if (!bMakeVariantDate(moment.ToSystemTime(), date) || moment.ToSystemTime().year < 100)
        return;
    Require(bSplitVariantDate(date, back), "a date that was made can be read", text);
    // The texts are compared only when both conversions of the moment name the same day and it can
    // be formatted at all.
    if (moment.ToDateTimeValue().nGetDay() == moment.ToSystemTime().day && !digits.bIsEmpty())
        Require(CDateTime(back).FormatDateTimeMs() == digits, "a date keeps its milliseconds", text);
}

// A setter that refuses leaves an empty text, which the loop passes over. An empty prefix counts
// as all digits, and nothing can be greater than it, so there both texts have to be empty.
void CheckAfterPrefix(TextView prefix) {
    CDateTime after;
    const CWideString day = after.bSetAfterPrefix(prefix) ? after.FormatDateTimeMs() : CWideString();
    const CWideString time = after.bSetAfterTimePrefix(prefix) ? after.FormatTimeMs() : CWideString();
    for (const TextView next : {day.View(), time.View()}) {
        // Only as many characters as the prefix has are compared: after 2024 the result must start
        // with 2025 or more, and 20240101 would fail.
        if (!next.empty() && bIsAllDigits(prefix))
            Require(next.substr(0, prefix.size()) > prefix, "the instant after a prefix is after it", prefix);
    }
}

}  // namespace

void FuzzDateTexts(Input& input) {
    const CWideString text = input.Text();
    CheckDateDigits(text);
    CheckAfterPrefix(text);
    nDaysInMonthOfText(text);

    CPackedDateTime packed;
    packed.SetDateFromDigits(text);
    packed.SetTimeFromDigits(text.Mid(kDateDigits));
    const CPackedDateTime before = packed;
    // Halved so that -days cannot overflow: INT32_MIN itself has no positive counterpart.
    const int32_t days = input.Take<int32_t>() / 2;
    if (packed.bAddDays(days))
        Require(packed.bAddDays(-days) && packed == before, "adding days can be undone", text);
    packed.bAddMilliseconds(input.Take<int64_t>());

    for (const ValueType type : {ValueType::WideDate, ValueType::WideTime}) {
        CTypedValue value;
        value.SetWideData(type, text);
        com::Variant variant;
        // The text may be no date at all, so a failed export is accepted; only what came out as a
        // Date must go back in.
        if (nTypedValueToVariant(value, variant) == ResultCode::Ok && variant.vt == com::VarType::Date)
            Require(nVariantToTypedValue(variant, value) == ResultCode::Ok,
                    "an exported date can be imported", text);
    }
}

void FuzzNumberTexts(Input& input) {
    const CWideString text = input.Text();
    const int64_t integer = nTextToInt64(text);
    Require(nTextToInt64(Int64ToText(integer)) == integer, "an integer survives its text", text);

    const double real = dTextToDouble(text);
    Require(!std::isnan(real), "no text reads as not-a-number", text);
    // The cast rounds above 2^53, and the real must round alike: 9007199254740993 has to read as
    // 9007199254740992. An integer reading of INT64_MAX is left out.
    if (bIsAllDigits(text) && integer != INT64_MAX)
        Require(real == static_cast<double>(integer), "digits read alike as integer and as real", text);

    // Amounts come both from the text and from the real. The comparison is between optionals, so a
    // formatted amount that cannot be parsed again fails too.
    for (const std::optional<Currency>& amount : {ParseCurrency(text), CurrencyFromDouble(real)}) {
        if (amount)
            Require(ParseCurrency(FormatCurrency(*amount)) == amount, "an amount survives its text", text);
    }
}

}  // namespace ov::fuzz
