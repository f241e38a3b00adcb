#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/text/format_arg.h"
#include "ov/text_view.h"

namespace ov {

// A zero-terminated UTF-16 text with one owner. Positions past the end are harmless everywhere.
class CWideString {
public:
    CWideString() = default;
    CWideString(const char16_t* text) : m_text(TextView(text)) {}
    CWideString(TextView text) : m_text(text) {}
    explicit CWideString(std::u16string_view text) : m_text(text) {}
    explicit CWideString(std::u16string text) : m_text(std::move(text)) {}

    operator TextView() const { return m_text; }
    TextView View() const { return m_text; }
    const char16_t* pszGetText() const { return m_text.c_str(); }
    char16_t* pGetBuffer() { return m_text.data(); }
    size_t nLength() const { return m_text.size(); }
    bool bIsEmpty() const { return m_text.empty(); }
    char16_t nCharAt(size_t index) const { return index < m_text.size() ? m_text[index] : u'\0'; }
    auto begin() const { return m_text.begin(); }
    auto end() const { return m_text.end(); }

    void SetText(TextView text) { m_text.assign(text); }
    // At most `maximum` characters, and none from a terminator on.
    void SetTextN(const char16_t* text, size_t maximum);
    // The character 0 gives the empty text.
    void SetChar(char16_t character) { m_text.assign(character ? 1 : 0, character); }
    void SetText1252(ByteView bytes);
    void SetInt(int32_t value);
    template <class... Args>
    size_t nFormat(TextView format, const Args&... args) {
        return nFormatV(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
    size_t nFormatV(TextView format, FormatArgs args);

    void Empty() { m_text.clear(); }
    void Resize(size_t length) { m_text.resize(length); }
    void AppendText(TextView text) { m_text.append(text); }
    // Leaves out a terminator that was counted with the characters.
    void AppendChars(const char16_t* chars, size_t count);
    CWideString& operator+=(TextView text);
    CWideString& operator+=(char16_t character);

    void TrimRight();  // blanks only
    void Truncate(size_t length);
    void Delete(size_t start, size_t count);
    void MakeUpper();  // as the host does it

    bool bEquals(TextView text) const { return View() == text; }
    bool bEqualsNoCase(TextView text) const;  // as the host compares

    size_t nFindChar(char16_t character, size_t start = 0) const { return m_text.find(character, start); }
    size_t nFind(TextView text, size_t start = 0) const;
    size_t nFindLastDot() const { return m_text.rfind(u'.'); }

    // Parts are borrowed: they last until the string changes.
    TextView Left(size_t count) const { return Mid(0, count); }
    TextView Right(size_t count) const { return Mid(count < nLength() ? nLength() - count : 0); }
    TextView Mid(size_t start, size_t count = kNotFound) const;

    // A text with k separators has k + 1 parts; the empty text has none.
    bool bGetPart(size_t index, TextView separator, CWideString& part) const;
    bool bGetDotPart(size_t index, CWideString& part) const { return bGetPart(index, u".", part); }

    friend bool operator==(const CWideString& a, const CWideString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CWideString& a, TextView b) { return a.View() == b; }
    friend bool operator==(const CWideString& a, const char16_t* b) { return a.View() == TextView(b); }
    friend CWideString operator+(CWideString a, TextView b) { return std::move(a += b); }
    friend CWideString operator+(CWideString a, char16_t b) { return std::move(a += b); }
    friend CWideString operator+(const char16_t* a, const CWideString& b) { return CWideString(a) + b; }

private:
    std::u16string m_text;
};

// The pieces one after the other.
template <class... Texts>
CWideString Concat(const Texts&... pieces) {
    CWideString whole;
    ((whole += pieces), ...);
    return whole;
}

}  // namespace ov
