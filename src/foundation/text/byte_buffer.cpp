#include "foundation/text/byte_buffer.h"

namespace ov {

void CByteBuffer::AppendWide(TextView text, CodePage codePage) {
    Append(NarrowFromWide(text, codePage));
}

void CByteBuffer::AppendAsUtf8(ByteView bytes, CodePage codePage) {
    if (codePage == kCodePageUtf8)
        Append(bytes);
    else
        AppendWide(WideFromNarrow(bytes, codePage), kCodePageUtf8);
}

}  // namespace ov
