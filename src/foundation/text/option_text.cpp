/*
 * Looks up, reads and cuts out the entries of an option text. FindOption does the searching and
 * answers offsets into the caller's text, which the other functions use at once, since any change
 * to the text makes them stale.
 */
#include "foundation/text/option_text.h"

#include <algorithm>

namespace ov {
namespace {

size_t nSkip(TextView text, size_t position, TextView characters) {
    return std::min(text.find_first_not_of(characters, position), text.size());
}

CWideString UpperCased(CWideString text) {
    text.MakeUpper();
    return text;
}

CWideString ValueAt(TextView text, const OptionPlace& place) {
    CWideString value(text.substr(place.nValue, place.nEnd - place.nValue));
    value.TrimRight();
    return value;
}

}  // namespace

std::optional<OptionPlace> FindOption(TextView text, TextView key) {
    // The offsets found in this copy are applied to the original text, so upper-casing must keep
    // the length.
    const CWideString upperText = UpperCased(text);
    const CWideString upperKey = UpperCased(key);
    for (size_t hit = upperText.nFind(upperKey); hit != kNotFound; hit = upperText.nFind(upperKey, hit + 1)) {
        const size_t sign = nSkip(text, hit + key.size(), u" ");
        if (upperText.nCharAt(sign) != u'=')
            continue;
        const size_t value = nSkip(text, sign + 1, u" ");
        // For the key "uid" in "UID = me ;PWD=x" this is 0, 6 and 9; ValueAt then trims "me " to
        // "me".
        return OptionPlace{hit, value, std::min(text.find(u';', value), text.size())};
    }
    return std::nullopt;
}

bool bHasOption(TextView text, TextView key) {
    return FindOption(text, key).has_value();
}

std::optional<CWideString> ReadOption(TextView text, TextView key) {
    const std::optional<OptionPlace> place = FindOption(text, key);
    return place ? std::optional(ValueAt(text, *place)) : std::nullopt;
}

std::optional<CWideString> ExtractOption(CWideString& text, TextView key) {
    const std::optional<OptionPlace> place = FindOption(text, key);
    if (!place)
        return std::nullopt;
    CWideString value = ValueAt(text, *place);
    // With only blanks before the key, the search answers kNotFound, and adding 1 wraps it to 0.
    // Extracting B from "A=1; B=2 ;C=3" deletes from 4 up to 10 and leaves "A=1;C=3".
    const size_t start = text.Left(place->nKey).find_last_not_of(u' ') + 1;
    text.Delete(start, nSkip(text, place->nEnd, u" ;") - start);
    text.Delete(0, nSkip(text, 0, u" ;"));
    return value;
}

}  // namespace ov
