#pragma once

#include <cstddef>

#include "ov/text_view.h"

namespace ov {

// What a field is worth when the text ends inside it: 0, or its digits followed by zeros.
enum class ShortField { Zero, Pad };

// The number in `count` characters from `first` on. Blanks and a sign may lead; it ends at any other
// non-digit.
int nReadDigitField(TextView text, size_t first, size_t count, ShortField shortField);
int nReadDigitFieldA(ByteView text, size_t first, size_t count, ShortField shortField);

// Writes the last `count` digits of the number, with leading zeros and no terminator. Answers their end.
template <class Char>
Char* pWriteDigitField(Char* text, size_t count, int number) {
    auto rest = static_cast<unsigned>(number);
    for (size_t i = count; i-- > 0; rest /= 10)
        text[i] = static_cast<Char>('0' + rest % 10);
    return text + count;
}

}  // namespace ov
