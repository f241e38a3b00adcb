/*
 * Adds lists, bits and narrow text to a growing text buffer, with a count of list items that
 * decides where commas go.
 */
#include "foundation/text/wide_string_builder.h"

namespace ov {

CWideStringBuilder& CWideStringBuilder::operator<<(TextView text) {
    Append(text);
    return *this;
}

CWideStringBuilder& CWideStringBuilder::operator<<(char16_t character) {
    Append(character);
    return *this;
}

void CWideStringBuilder::AppendListItem(TextView item) {
    // An empty item counts too, so the one after it still gets its comma.
    if (m_itemCount++ > 0)
        Append(u',');
    Append(item);
}

void CWideStringBuilder::Empty() {
    CTextBuffer::Empty();
    // Otherwise the next list would begin with a comma.
    m_itemCount = 0;
}

void CWideStringBuilder::AppendBits8(uint8_t byte) {
    for (unsigned bit = 0x80; bit != 0; bit >>= 1)
        Append(byte & bit ? u'1' : u'0');
}

void CWideStringBuilder::AppendNarrow(ByteView bytes, CodePage codePage) {
    Append(WideFromNarrow(bytes, codePage));
}

}  // namespace ov
