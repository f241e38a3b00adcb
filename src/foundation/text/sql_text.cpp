/*
 * Keeps a statement in the one form that the storage code page selects, and makes the other form
 * as a cache when a view of it is asked for. Every change goes through EditWide or EditNarrow,
 * which empty the cache, and an empty cache tells Wide and Narrow to convert again. A change that
 * bypassed them would leave a stale view.
 */
#include "foundation/text/sql_text.h"

namespace ov {

TextView CSqlText::Wide() const {
    // The cache members are mutable, so even this const call may write to the object.
    if (!bIsWide() && m_wide.bIsEmpty())
        m_wide.AppendNarrow(m_narrow, m_storageCodePage);
    return m_wide;
}

ByteView CSqlText::Narrow() const {
    if (bIsWide() && m_narrow.bIsEmpty())
        m_narrow.AppendWide(m_wide, m_textCodePage);
    return m_narrow;
}

CWideStringBuilder& CSqlText::EditWide() {
    m_narrow.Empty();
    return m_wide;
}

CByteBuffer& CSqlText::EditNarrow() {
    m_wide.Empty();
    return m_narrow;
}

void CSqlText::AppendWide(TextView text) {
    if (bIsWide())
        EditWide().Append(text);
    else
        EditNarrow().AppendWide(text, m_storageCodePage);
}

void CSqlText::AppendBytes(ByteView bytes, CodePage codePage) {
    if (codePage == kDefaultCodePage)
        codePage = m_textCodePage;
    // Bytes already in the stored code page go in unchanged; others pass through UTF-16. A wide
    // text must not take the first branch, as that would write to its cache.
    if (codePage == m_storageCodePage && !bIsWide())
        EditNarrow().Append(bytes);
    else
        AppendWide(WideFromNarrow(bytes, codePage));
}

void CSqlText::AppendInt(int64_t value, int32_t width) {
    if (bIsWide())
        EditWide().AppendInt(value, width);
    else
        EditNarrow().AppendInt(value, width);
}

void CSqlText::PrependWide(TextView text) {
    if (bIsWide())
        EditWide().Prepend(text);
    else
        EditNarrow().Prepend(NarrowFromWide(text, m_storageCodePage));
}

CSqlText& CSqlText::operator<<(TextView text) {
    AppendWide(text);
    return *this;
}

void CSqlText::Delete(size_t position, size_t count) {
    if (bIsWide())
        EditWide().Delete(position, count);
    else
        EditNarrow().Delete(position, count);
}

void CSqlText::ReplaceChar(char16_t character, TextView replacement, size_t start) {
    const TextView find(&character, 1);
    if (bIsWide()) {
        EditWide().ReplaceAll(find, replacement, start);
    } else {
        // Both texts are converted so that the search runs on stored bytes, which `start` counts
        // too.
        EditNarrow().ReplaceAll(NarrowFromWide(find, m_storageCodePage),
                                NarrowFromWide(replacement, m_storageCodePage), start);
    }
}

char16_t CSqlText::nCharAt(size_t index) const {
    // The index counts UTF-16 units even when the text is stored in bytes, unlike the positions of
    // the other methods.
    return index < Wide().size() ? Wide()[index] : u'\0';
}

bool CSqlText::bIsBlankAt(size_t position) const {
    return position < nLength() &&
           (bIsWide() ? m_wide.View()[position] == u' ' : m_narrow.View()[position] == ' ');
}

size_t CSqlText::nFind(TextView text, size_t start) const {
    // Converting the sought text instead of the statement keeps `start` and the answer in stored
    // units.
    return bIsWide() ? m_wide.nFind(text, start)
                     : m_narrow.nFind(NarrowFromWide(text, m_storageCodePage), start);
}

}  // namespace ov
