/*
 * Fills, edits and searches an owned UTF-16 string, leaving conversion, number text and the host's
 * case rules to other modules. The setters replace the whole text, while appending, trimming and
 * deleting change it in place.
 */
#include "foundation/text/wide_string.h"

#include "foundation/host/host_services.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/format.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_helpers.h"

namespace ov {

void CWideString::SetTextN(const char16_t* text, size_t maximum) {
    SetText({text, nWideLengthMax(text, maximum)});
}

void CWideString::SetText1252(ByteView bytes) {
    *this = WideFromNarrow(bytes, kCodePage1252);
}

void CWideString::SetInt(int32_t value) {
    *this = Int64ToText(value);
}

size_t CWideString::nFormatV(TextView format, FormatArgs args) {
    *this = FormatV(format, args);
    return nLength();
}

// Only one final zero is dropped: the three units a, b and 0 add two.
void CWideString::AppendChars(const char16_t* chars, size_t count) {
    if (chars && count > 0)
        m_text.append(chars, chars[count - 1] == 0 ? count - 1 : count);
}

CWideString& CWideString::operator+=(TextView text) {
    AppendText(text);
    return *this;
}

CWideString& CWideString::operator+=(char16_t character) {
    m_text += character;
    return *this;
}

void CWideString::TrimRight() {
    // When the text is empty or all blanks the search gives npos, and npos + 1 is 0, so everything
    // is erased.
    m_text.erase(m_text.find_last_not_of(u' ') + 1);
}

void CWideString::Truncate(size_t length) {
    Delete(length, kNotFound);
}

void CWideString::Delete(size_t start, size_t count) {
    // erase throws for a start beyond the end, while it shortens a count that is too large by
    // itself.
    if (start < m_text.size())
        m_text.erase(start, count);
}

void CWideString::MakeUpper() {
    UpperCaseInPlaceByHost(m_text);
}

bool CWideString::bEqualsNoCase(TextView text) const {
    return bEqualNoCase(m_text, text);
}

size_t CWideString::nFind(TextView text, size_t start) const {
    // std::u16string would find an empty text at 0 of an empty string; here that counts as not
    // found.
    return bIsEmpty() ? kNotFound : m_text.find(text, start);
}

TextView CWideString::Mid(size_t start, size_t count) const {
    // The test keeps substr from being asked for a start beyond the end.
    return start < nLength() ? TextView(View().substr(start, count)) : TextView(u"");
}

bool CWideString::bGetPart(size_t index, TextView separator, CWideString& part) const {
    const std::vector<TextView> parts = SplitText(m_text, separator);
    // When the index is too high, part keeps its old text.
    if (index >= parts.size())
        return false;
    part.SetText(parts[index]);
    return true;
}

}  // namespace ov
