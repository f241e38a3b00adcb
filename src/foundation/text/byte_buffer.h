#pragma once

#include "foundation/text/text_buffer.h"

namespace ov {

// 8-bit text or bytes put together from many small pieces.
class CByteBuffer : public CTextBuffer<char, ByteView> {
public:
    using CTextBuffer::CTextBuffer;

    void AppendWide(TextView text, uint32_t codePage);
    void AppendAsUtf8(ByteView bytes, uint32_t codePage);
};

}  // namespace ov
