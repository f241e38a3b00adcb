#pragma once

#include "foundation/text/byte_buffer.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/wide_string_builder.h"

namespace ov {

// The text of a statement, stored as UTF-16 or in an 8-bit code page; the other form is made on demand.
// Positions and lengths count the units of the stored form.
class CSqlText {
public:
    // `textCodePage` is that of the 8-bit view of a wide text, and of 8-bit input that names none.
    explicit CSqlText(CodePage storageCodePage = kWideCodePage, CodePage textCodePage = kCodePage1252)
        : m_storageCodePage(storageCodePage), m_textCodePage(textCodePage) {}

    bool bIsWide() const { return m_storageCodePage == kWideCodePage; }
    CodePage nStorageCodePage() const { return m_storageCodePage; }
    CodePage nTextCodePage() const { return m_textCodePage; }
    size_t nLength() const { return bIsWide() ? m_wide.nLength() : m_narrow.nLength(); }
    bool bIsEmpty() const { return nLength() == 0; }

    // The views are terminated, and last until the text changes.
    TextView Wide() const;
    ByteView Narrow() const;
    const char16_t* pszGetWide() const { return Wide().data(); }
    const char* pszGetNarrow() const { return Narrow().data(); }

    void AppendWide(TextView text);
    void AppendBytes(ByteView bytes, CodePage codePage = kDefaultCodePage);
    void AppendInt(int64_t value, int32_t width = -1);
    void PrependWide(TextView text);
    CSqlText& operator<<(TextView text);
    CSqlText& operator<<(char16_t character) { return *this << TextView(&character, 1); }

    void Empty() { Truncate(0); }
    void Truncate(size_t position) { Delete(position, kNotFound); }
    void Delete(size_t position, size_t count);
    void ReplaceChar(char16_t character, TextView replacement, size_t start = 0);

    char16_t nCharAt(size_t index) const;  // of the wide view; 0 past its end
    bool bIsBlankAt(size_t position) const;
    size_t nFindQuote(size_t start = 0) const { return nFind(u"'", start); }
    size_t nFindEscape(size_t start = 0) const { return nFind(u"ESCAPE", start); }

private:
    size_t nFind(TextView text, size_t start) const;
    // The stored form, about to change: these drop the other one.
    CWideStringBuilder& EditWide();
    CByteBuffer& EditNarrow();

    CodePage m_storageCodePage;
    CodePage m_textCodePage;
    mutable CByteBuffer m_narrow;
    mutable CWideStringBuilder m_wide;
};

}  // namespace ov
