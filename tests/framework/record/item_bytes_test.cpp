#include "framework/record/item_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ov::test {
namespace {

using namespace std::string_literals;

// A wide text's end is found several units at a time. Wherever the storage starts, whatever its length, odd
// ones too, and wherever its first zero unit lies, it ends there: not at a unit with one zero byte, nor at a
// zero that pairs the storage's odd last byte with the next one.
TEST(ItemBytes, AWideTextEndsAtItsFirstZeroUnitWithinItsStorage) {
    constexpr size_t kNone = SIZE_MAX;
    const std::string units[] = {"A\0"s, "\0\1"s, "\xFF\xFF", "\0\x80"s, "\x80\0"s};
    for (size_t size = 0; size <= 53; ++size) {
        for (size_t misalignment = 0; misalignment < 8; ++misalignment) {
            for (size_t zeroAt = 0; zeroAt <= size / 2; ++zeroAt) {
                for (const size_t laterZero : {kNone, zeroAt + 1}) {
                    SCOPED_TRACE(testing::Message()
                                 << "size " << size << " from " << misalignment << " zero " << zeroAt);
                    std::string text;
                    for (size_t unit = 0; unit * 2 < size; ++unit)
                        text +=
                            unit == zeroAt || unit == laterZero ? "\0\0"s : units[unit % std::size(units)];
                    text.resize(size);
                    // The storage ends its block, where a sanitizer sees any read past it, but for the zero
                    // that an odd last byte would pair with.
                    const std::string bytes =
                        std::string(misalignment, 'x') + text + std::string(size % 2, '\0');
                    const std::vector<char> block(bytes.begin(), bytes.end());
                    const ByteView storage(block.data() + misalignment, size);
                    const size_t whole = size - size % 2;
                    const size_t expected = std::min(zeroAt * 2, whole);
                    EXPECT_EQ(CutAtWideTerminator(storage).size(), expected);
                    EXPECT_EQ(CutAtWideTerminator(storage).data(), storage.data());
                }
            }
        }
    }
}

}  // namespace
}  // namespace ov::test
