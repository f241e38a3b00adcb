// Small routines on texts that somebody else owns.
#pragma once

#include <span>
#include <vector>

#include "ov/text_view.h"

namespace ov {

// Between the lines of every text that goes to the host.
inline constexpr TextView kNewLine = u"\r\n";

// The text before its first terminator, or all of it.
TextView UpToTerminator(TextView text);
ByteView UpToTerminator(ByteView bytes);

// The length of a terminated text, reading no more than `maximum` units. Null is empty.
size_t nWideLengthMax(const char16_t* text, size_t maximum);
size_t nNarrowLengthMax(const char* text, size_t maximum);

// They copy what fits, terminate it, and answer the units copied.
size_t nCopyTextTruncated(std::span<char16_t> out, TextView text);
size_t nCopyTextTruncated(std::span<char> out, ByteView text);
size_t nAppendTextTruncated(std::span<char16_t> out, TextView text);

constexpr bool bIsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

constexpr int32_t nDigitValue(char16_t c) {
    return c - u'0';
}

constexpr bool bIsWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

constexpr char16_t nAsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr bool bIsAsciiLetter(char16_t c) {
    return nAsciiLower(c) >= u'a' && nAsciiLower(c) <= u'z';
}

TextView TrimLeadingWhiteSpace(TextView text);
TextView TrimTrailingWhiteSpace(TextView text);

// Comparisons in which only the case of A to Z is ignored, as in the C run time's "C" locale: for keywords
// and other texts that must not depend on the host.
int32_t nCompareAsciiNoCase(TextView a, TextView b);
bool bEqualAsciiNoCase(TextView a, TextView b);
bool bStartsWithAsciiNoCase(TextView text, TextView prefix);
size_t nFindAsciiNoCase(TextView text, TextView wanted, size_t start = 0);

// A text with k separators has k + 1 parts; the empty text has none. An empty separator cuts nothing.
std::vector<TextView> SplitText(TextView text, TextView separator);

}  // namespace ov
