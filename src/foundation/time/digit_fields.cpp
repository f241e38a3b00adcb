/*
 * Reads a signed decimal number from a fixed column of a text, with one template behind the wide
 * and the narrow entry point.
 */
#include "foundation/time/digit_fields.h"

namespace ov {
namespace {

template <class Char>
int nReadField(std::basic_string_view<Char> text, size_t first, size_t count, ShortField shortField) {
    // Characters after a terminator do not count, even when the view includes them.
    text = text.substr(0, text.find(Char{}));
    if (first >= text.size())
        return 0;
    auto field = text.substr(first, count);
    // With Pad, a "5" at the end of the text in a field of three misses two characters and becomes
    // 500.
    const size_t missing = count - field.size();
    if (missing > 0 && shortField == ShortField::Zero)
        return 0;

    while (field.starts_with(' ') || field.starts_with('\t'))
        field.remove_prefix(1);
    const bool negative = field.starts_with('-');
    if (negative || field.starts_with('+'))
        field.remove_prefix(1);
    // Unsigned arithmetic wraps on long fields instead of overflowing, and the sign is applied in
    // the same way.
    unsigned number = 0;
    for (size_t i = 0; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        number = number * 10 + static_cast<unsigned>(field[i] - '0');
    for (size_t i = 0; i < missing; ++i)
        number *= 10;
    return static_cast<int>(negative ? 0 - number : number);
}

}  // namespace

int nReadDigitField(TextView text, size_t first, size_t count, ShortField shortField) {
    return nReadField<char16_t>(text, first, count, shortField);
}

int nReadDigitFieldA(ByteView text, size_t first, size_t count, ShortField shortField) {
    return nReadField<char>(text, first, count, shortField);
}

}  // namespace ov
