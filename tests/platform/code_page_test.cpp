/*
 * Converts between UTF-16 and numbered code pages in both directions. A first call with an empty
 * destination only asks for the length, which then sizes the buffer for the call that fills it. A
 * result of 0 means failure.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace ov::platform {
namespace {

TEST(SystemCodePages, ConvertBothWays) {
    // Byte 0x8D has no character in 1252 and passes through as U+008D. In 932 the second byte of 表
    // is 0x5C, a backslash on its own.
    const struct {
        uint32_t codePage;
        ByteView bytes;
        TextView text;
    } cases[] = {
        {1252, "a\x80\xE9\x8D", u"a€é\x008D"},
        {1251, "\xC4\xE0", u"Да"},
        {1258, "\xE9", u"é"},
        {932, "\x95\x5C!", u"表!"},
        {65001, "\xF0\x9F\x98\x80\xC3\xA9", u"\U0001F600é"},
    };
    for (const auto& [codePage, bytes, text] : cases) {
        SCOPED_TRACE(codePage);
        std::u16string wide(nMultiByteToWide(codePage, bytes, {}), u'#');
        EXPECT_EQ(nMultiByteToWide(codePage, bytes, wide), text.size());
        EXPECT_EQ(TextView(wide), text);
        std::string narrow(nWideToMultiByte(codePage, text, {}), '#');
        EXPECT_EQ(nWideToMultiByte(codePage, text, narrow), bytes.size());
        EXPECT_EQ(narrow, bytes);
    }
}

TEST(SystemCodePages, AShortBufferIsFilledAndAnswersZero) {
    std::string narrow(2, '#');
    EXPECT_EQ(nWideToMultiByte(1252, u"éab", narrow), 0U);
    EXPECT_EQ(narrow,
              "\xE9"
              "a");
    std::u16string wide(2, u'#');
    EXPECT_EQ(nMultiByteToWide(1251, "\xC4\xE0\xE0", wide), 0U);
    EXPECT_EQ(TextView(wide), TextView(u"Да"));
}

TEST(SystemCodePages, TellWhatTheyCannotConvert) {
    std::string narrow(3, '#');
    EXPECT_EQ(nWideToMultiByte(1252, u"a表b", narrow), 3U);
    EXPECT_EQ(narrow, "a?b");
    EXPECT_FALSE(bCodePageHasAll(1252, u"α"));
    EXPECT_TRUE(bCodePageHasAll(1253, u"α"));
    // 0xFF never occurs in UTF-8, so by default it still counts as one unit, giving 2 with the
    // "a"; Refuse turns the whole call into a failure.
    EXPECT_EQ(nMultiByteToWide(65001, "a\xFF", {}), 2U);
    EXPECT_EQ(nMultiByteToWide(65001, "a\xFF", {}, InvalidBytes::Refuse), 0U);
    EXPECT_EQ(nMultiByteToWide(12345, "a", {}), 0U);
}

}  // namespace
}  // namespace ov::platform
