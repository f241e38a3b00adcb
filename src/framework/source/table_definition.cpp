/*
 * Swaps text types declared too long for a longer type in an SQL text, and makes up index names.
 * The replacement is a plain text scan that does not parse the statement.
 */
#include "framework/source/table_definition.h"

#include <algorithm>
#include <ctime>

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"

namespace ov {
namespace {

// Keeps a search for VARCHAR( from matching inside NVARCHAR(. The start of the text counts as a
// space, and characters beyond ASCII count as letters.
bool bStartsWord(TextView text, size_t position) {
    const char16_t before = position == 0 ? u' ' : text[position - 1];
    constexpr char16_t kLastAscii = 0x7F;
    const bool isLetter = bIsAsciiLetter(before) || before > kLastAscii;
    return !isLetter && !bIsDigit(before) && before != u'_';
}

// Reads the digits at `position` and moves past them. The number stops growing once it exceeds every limit.
int64_t nReadLength(TextView text, size_t& position) {
    int64_t length = 0;
    // Capped at each digit, so even an endless run of digits cannot overflow the 64-bit product.
    for (; position < text.size() && bIsDigit(text[position]); ++position)
        length = std::min<int64_t>(length * 10 + nDigitValue(text[position]), UINT32_MAX);
    return length;
}

}  // namespace

bool bReplaceOversizedLength(CWideString& sql, const TextTypeLimit& limit) {
    if (limit.maxLength == TextTypeLimit::kUnlimited)
        return false;
    const CWideString opening = Concat(limit.typeName, u'(');
    const TextView text = sql;
    CWideString rewritten;
    size_t copied = 0;
    for (size_t match = text.find(opening.View()); match != kNotFound;) {
        size_t end = match + opening.nLength();
        // nReadLength must run first, as it moves `end` past the digits. In "a VARCHAR(300)" the
        // match is at 2 and `end` goes from 10 to 13, then to 14 if the length exceeds the limit.
        if (nReadLength(text, end) > limit.maxLength && bStartsWord(text, match)) {
            rewritten += text.substr(copied, match - copied);
            rewritten += limit.longTypeName;
            copied = end = std::min(end + 1, text.size());  // past the closing parenthesis
        }
        match = text.find(opening.View(), end);
    }
    // `text` is a view into `sql`, so `sql` may change only once the scan is over.
    if (copied > 0)
        sql = rewritten + TextView(text.substr(copied));
    return copied > 0;
}

CWideString FormatIndexName(int32_t& counter) {
    // The counter tells apart names made within the same second.
    return Format(u"OVIDX%u%d", static_cast<uint32_t>(std::time(nullptr)), counter++);
}

}  // namespace ov
