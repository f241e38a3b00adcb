// A text as it lies in memory.
#pragma once

#include "ov/text_view.h"

namespace ov {

// Two bytes for each unit, and no terminator. The view lasts as long as the text does.
inline ByteView BytesOfText(TextView text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

}  // namespace ov
