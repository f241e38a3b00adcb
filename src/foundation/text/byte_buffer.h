#pragma once

#include "foundation/text/code_pages.h"
#include "foundation/text/text_buffer.h"

namespace ov {

// 8-bit text or bytes put together from many small pieces.
class CByteBuffer : public CTextBuffer<char, ByteView> {
public:
    using CTextBuffer::CTextBuffer;

    void AppendWide(TextView text, CodePage codePage);
    void AppendAsUtf8(ByteView bytes, CodePage codePage);
};

}  // namespace ov
