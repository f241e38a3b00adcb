/*
 * Measures, copies, trims, compares and splits texts through views and spans; only the list of
 * parts is allocated. The narrow and wide versions share two templates, one that finds a length
 * within a limit and one that copies into a fixed buffer. Searching rests on the prefix test, that
 * on the equality test, and that on one comparison which folds A to Z. Returned views point into
 * the caller's text and last no longer than it.
 */
#include "foundation/text/text_helpers.h"

#include <algorithm>

namespace ov {
namespace {

template <class Char>
size_t nLengthMax(const Char* text, size_t maximum) {
    size_t length = 0;
    // The limit is tested before the unit is read, so a buffer without a terminator is not
    // overrun.
    while (text && length < maximum && text[length] != 0)
        ++length;
    return length;
}

template <class Char>
size_t nCopyTruncated(std::span<Char> out, std::basic_string_view<Char> text) {
    // Without this test, size() - 1 would wrap round for an empty buffer.
    if (out.empty())
        return 0;
    const size_t count = text.copy(out.data(), out.size() - 1);
    out[count] = 0;
    return count;
}

}  // namespace

TextView UpToTerminator(TextView text) {
    return text.substr(0, text.find(u'\0'));
}

ByteView UpToTerminator(ByteView bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

size_t nWideLengthMax(const char16_t* text, size_t maximum) {
    return nLengthMax(text, maximum);
}

size_t nNarrowLengthMax(const char* text, size_t maximum) {
    return nLengthMax(text, maximum);
}

size_t nCopyTextTruncated(std::span<char16_t> out, TextView text) {
    return nCopyTruncated<char16_t>(out, text);
}

size_t nCopyTextTruncated(std::span<char> out, ByteView text) {
    return nCopyTruncated(out, text);
}

size_t nAppendTextTruncated(std::span<char16_t> out, TextView text) {
    // A buffer without a terminator leaves an empty rest, and nothing is written. The answer
    // counts only the added units.
    return nCopyTextTruncated(out.subspan(nWideLengthMax(out.data(), out.size())), text);
}

TextView TrimLeadingWhiteSpace(TextView text) {
    while (!text.empty() && bIsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

TextView TrimTrailingWhiteSpace(TextView text) {
    while (!text.empty() && bIsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

int32_t nCompareAsciiNoCase(TextView a, TextView b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (const int32_t difference = nAsciiLower(a[i]) - nAsciiLower(b[i]))
            return difference;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool bEqualAsciiNoCase(TextView a, TextView b) {
    return a.size() == b.size() && nCompareAsciiNoCase(a, b) == 0;
}

bool bStartsWithAsciiNoCase(TextView text, TextView prefix) {
    return bEqualAsciiNoCase(text.substr(0, prefix.size()), prefix);
}

size_t nFindAsciiNoCase(TextView text, TextView wanted, size_t start) {
    // The end itself is a valid position, so an empty wanted text is found there; a start beyond
    // it finds nothing.
    for (size_t position = start; position <= text.size(); ++position) {
        if (bStartsWithAsciiNoCase(text.substr(position), wanted))
            return position;
    }
    return kNotFound;
}

std::vector<TextView> SplitText(TextView text, TextView separator) {
    std::vector<TextView> parts;
    if (text.empty())
        return parts;
    for (;;) {
        // An empty separator would be found at 0 again and again and never shorten the text.
        const size_t end = separator.empty() ? kNotFound : text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == kNotFound)
            return parts;
        text.remove_prefix(end + separator.size());
    }
}

}  // namespace ov
