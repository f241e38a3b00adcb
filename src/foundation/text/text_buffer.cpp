/*
 * Implements a text buffer on a vector that is either empty or holds the text and its terminator.
 * Appending, inserting and deleting all come down to Replace, which shifts the tail once;
 * ReplaceAll builds the new tail first and hands it over in one call. pExtend does the growing,
 * and AppendInt writes straight into the room it gives.
 */
#include "foundation/text/text_buffer.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace ov {

template <class Char, class ViewType>
Char* CTextBuffer<Char, ViewType>::pExtend(size_t count) {
    const size_t length = nLength();
    const size_t needed = length + count;
    if (needed > nCapacity()) {
        // Growing by steps alone would copy a text of megabytes thousands of times.
        constexpr size_t kStepsOfLongText = 64;
        // With the default step of 1024, a text of more than 65536 units grows by half its length.
        const size_t wanted =
            length > kStepsOfLongText * m_step ? std::max(needed, length + length / 2) : needed;
        // The step must not be 0. Needing 1000 units reserves 1024 and needing 1024 reserves 2048,
        // each with one more for the terminator.
        m_units.reserve((wanted / m_step + 1) * m_step + 1);
    }
    // resize fills the new units with zeros, which also sets the new terminator.
    m_units.resize(needed + 1);
    return m_units.data() + length;
}

template <class Char, class ViewType>
void CTextBuffer<Char, ViewType>::Replace(size_t start, size_t count, ViewType replacement) {
    const size_t length = nLength();
    start = std::min(start, length);
    count = std::min(count, length - start);
    if (count == 0 && replacement.empty())
        return;

    std::basic_string<Char> own;
    const std::less<const Char*> before;
    // Part of the own text is copied first, because growing may move it and the shift below may
    // overwrite it. std::less orders even pointers into unrelated memory.
    if (!before(replacement.data(), pszGetText()) && before(replacement.data(), pszGetText() + length))
        replacement = own.assign(replacement);

    if (replacement.size() > count)
        pExtend(replacement.size() - count);
    // Taken only after pExtend, which may have moved the units.
    Char* const place = m_units.data() + start;
    // The tail moves with its terminator, hence the + 1. Replacing "bc" in "abcdef" by "X" moves
    // four units from 3 to 2 and leaves "aXdef".
    std::char_traits<Char>::move(place + replacement.size(), place + count, length - start - count + 1);
    replacement.copy(place, replacement.size());
    m_units.resize(length - count + replacement.size() + 1);
}

template <class Char, class ViewType>
void CTextBuffer<Char, ViewType>::ReplaceAll(ViewType find, ViewType replacement, size_t start) {
    size_t hit = find.empty() ? kNotFound : nFind(find, start);
    if (hit == kNotFound)
        return;
    const size_t firstHit = hit;
    std::basic_string<Char> rest;
    while (hit != kNotFound) {
        const size_t after = hit + find.size();
        hit = nFind(find, after);
        // After the last hit, the count is huge and substr clamps it to the end. Doubling the
        // quotes in "a'b'c" collects "''b''c" from position 1; replacements are not searched
        // again.
        rest.append(replacement).append(View().substr(after, hit - after));
    }
    Replace(firstHit, kNotFound, rest);
}

template <class Char, class ViewType>
void CTextBuffer<Char, ViewType>::AppendInt(int64_t value, int32_t width) {
    char digits[24];
    char* const end = std::to_chars(digits, std::end(digits), value).ptr;
    const ptrdiff_t count = end - digits;
    // Width 5 turns 42 into "00042", but leaves 0 and -42 as they are.
    const ptrdiff_t zeros = value > 0 ? std::max<ptrdiff_t>(width - count, 0) : 0;
    std::copy(digits, end, std::fill_n(pExtend(zeros + count), zeros, '0'));
}

// The template bodies are in this file, so another character type needs its own instantiation
// here.
template class CTextBuffer<char16_t, TextView>;
template class CTextBuffer<char, ByteView>;

}  // namespace ov
