#pragma once

#include "foundation/text/code_pages.h"
#include "foundation/text/text_buffer.h"

namespace ov {

// UTF-16 text put together from many small pieces.
class CWideStringBuilder : public CTextBuffer<char16_t, TextView> {
public:
    CWideStringBuilder& operator<<(TextView text);
    CWideStringBuilder& operator<<(char16_t character);

    // Puts a comma before every item but the first.
    void AppendListItem(TextView item);
    size_t nItemCount() const { return m_itemCount; }
    // Also starts a new list.
    void Empty();

    // Eight digits, the most significant bit first.
    void AppendBits8(uint8_t byte);
    void AppendNarrow(ByteView bytes, CodePage codePage);

private:
    size_t m_itemCount = 0;
};

}  // namespace ov
