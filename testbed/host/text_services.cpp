#include "testbed/host/text_services.h"

#include <algorithm>

#include "ov/text_view.h"

namespace ov::testbed {
namespace {

// Small letters that lie `distance` above their capitals, at every `step`-th code from `first` to `last`.
struct SmallLetters {
    char16_t first;
    char16_t last;
    int32_t step;
    int32_t distance;
};

constexpr SmallLetters kSmallLetters[] = {
    {0x00E0, 0x00F6, 1, 32}, {0x00F8, 0x00FE, 1, 32}, {0x00FF, 0x00FF, 1, -121}, {0x0101, 0x012F, 2, 1},
    {0x0133, 0x0137, 2, 1},  {0x013A, 0x0148, 2, 1},  {0x014B, 0x0177, 2, 1},    {0x017A, 0x017E, 2, 1},
    {0x03B1, 0x03C1, 1, 32}, {0x03C3, 0x03CB, 1, 32}, {0x0430, 0x044F, 1, 32},   {0x0450, 0x045F, 1, 80},
};

// The capital under the accent of each Latin letter from U+00C0 on; a dot where there is no accent.
constexpr char16_t kFirstAccented = 0x00C0;
constexpr ByteView kPlainCapitals =
    "AAAAAA.CEEEEIIII.NOOOOO..UUUUY..AAAAAA.CEEEEIIII.NOOOOO..UUUUY.Y"
    "AAAAAACCCCCCCCDD..EEEEEEEEEEGGGGGGGGHH..IIIIIIIIII..JJKK.LLLLLL."
    "...NNNNNN...OOOOOO..RRRRRRSSSSSSSSTTTT..UUUUUUUUUUUUWWYYYZZZZZZS";

TextView ViewOf(const char16_t* text, int32_t length) {
    return length < 0 ? TextView(text) : TextView(text, static_cast<size_t>(length));
}

char16_t nMap(TextMapping mapping, char16_t character) {
    return mapping == TextMapping::Fold ? TextServices::nFold(character) : TextServices::nUpper(character);
}

}  // namespace

char16_t TextServices::nUpper(char16_t character) {
    if (character < kFirstAccented)
        return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A')
                                                      : character;
    for (const SmallLetters& letters : kSmallLetters) {
        if (character >= letters.first && character <= letters.last &&
            (character - letters.first) % letters.step == 0)
            return static_cast<char16_t>(character - letters.distance);
    }
    return character;
}

char16_t TextServices::nFold(char16_t character) {
    const size_t index = character - size_t{kFirstAccented};
    return index < kPlainCapitals.size() && kPlainCapitals[index] != '.'
               ? static_cast<char16_t>(kPlainCapitals[index])
               : nUpper(character);
}

int32_t TextServices::nCompare(uint32_t, TextMapping ignoring, const char16_t* a, int32_t aLength,
                               const char16_t* b, int32_t bLength) {
    const TextView left = ViewOf(a, aLength);
    const TextView right = ViewOf(b, bLength);
    const auto order = std::lexicographical_compare_three_way(
        left.begin(), left.end(), right.begin(), right.end(),
        [&](char16_t x, char16_t y) { return nMap(ignoring, x) <=> nMap(ignoring, y); });
    return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

int32_t TextServices::nMapChars(TextMapping mapping, char16_t* out, int32_t outSize, const char16_t* text,
                                int32_t length) {
    if (outSize <= 0)
        return 0;
    const TextView source = ViewOf(text, length).substr(0, static_cast<size_t>(outSize) - 1);
    *std::transform(source.begin(), source.end(), out, [&](char16_t c) { return nMap(mapping, c); }) = 0;
    return static_cast<int32_t>(source.size());
}

int32_t TextServices::nMapText(uint32_t, TextMapping mapping, char16_t* out, int32_t outSize,
                               const char16_t* text, int32_t length) {
    return nMapChars(mapping, out, outSize, text, length);
}

}  // namespace ov::testbed
