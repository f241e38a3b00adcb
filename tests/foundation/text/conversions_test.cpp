/*
 * Runs tables of inputs through the text functions and compares the results with fixed
 * expectations, or with the system's own conversion for the Western code page. The tests share no
 * state and can run in any order. Many rows sit right at a limit: a buffer one byte too small, a
 * cut inside a character, a number beyond its type.
 */
#include <gtest/gtest.h>

#include "foundation/text/code_pages.h"
#include "foundation/text/format.h"
#include "foundation/text/number_text.h"
#include "foundation/text/option_text.h"
#include "foundation/text/path.h"
#include "foundation/text/text_bytes.h"
#include "foundation/text/text_cuts.h"
#include "platform/code_page.h"

namespace ov {
namespace {

TEST(Format, PrintsAsPrintfDoes) {
    // Integers are shown as the conversion asks, not as their type says: -1 under %u gives
    // 4294967295, and the unsigned 0x80004005 under %d gives -2147467259. %S takes narrow text, so
    // the byte E9 comes out as é, and * takes its width 3 from the arguments.
    const std::pair<CWideString, TextView> cases[] = {
        {Format(u"%d|%5d|%-5d|%05d|%+d|%.3d", -1, 2, 3, -4, 5, 6), u"-1|    2|3    |-0004|+5|006"},
        {Format(u"%u %x %08X %#x %o", -1, 255, 0x80040E37U, 16, 8), u"4294967295 ff 80040E37 0x10 10"},
        {Format(u"%I64d %llu %d", INT64_MIN, UINT64_MAX, 0x80004005U),
         u"-9223372036854775808 18446744073709551615 -2147467259"},
        {Format(u"%f %.2f %g %.1E %.17g", 1.5, -0.126, 1e21, 1250.5, 0.1),
         u"1.500000 -0.13 1e+21 1.3E+03 0.10000000000000001"},
        {Format(u"%s|%.2s|%4s|%S|%c|%*d|100%%", u"é", u"abc", u"x", "\xE9", u'c', 3, 1),
         u"é|ab|   x|é|c|  1|100%"},
    };
    for (const auto& [formatted, expected] : cases)
        EXPECT_EQ(formatted, expected);
}

TEST(Format, SurvivesAFormatThatDoesNotMatchItsArguments) {
    // An argument of the wrong kind is printed as what it is, a missing one as nothing, and a lone
    // % at the end is dropped.
    EXPECT_EQ(Format(u"%s %d <%s> %", 42, u"text"), u"42 text <> ");
    EXPECT_EQ(Format(u"<%s>", static_cast<const char16_t*>(nullptr)), u"<>");
    // The estimate goes by the format, so here it falls short.
    const std::u16string longText(5000, u'x');
    EXPECT_EQ(Format(u"%d", longText), TextView(longText));
}

TEST(CodePages, TheOwnWesternTableAgreesWithTheSystem) {
    std::string bytes;
    // Starts at 1, which gives 255 bytes. Among them are the five that code page 1252 leaves
    // undefined, such as 0x81; they too must match the system and survive the way back.
    for (int32_t byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    std::u16string system(bytes.size(), u'#');
    platform::nMultiByteToWide(kCodePage1252, bytes, system);
    EXPECT_EQ(WideFromNarrow(bytes, kCodePage1252), TextView(system));
    EXPECT_EQ(NarrowFromWide(system, kCodePage1252), bytes);
}

TEST(CodePages, Utf8ConversionsKeepCharactersWhole) {
    std::string out(6, '#');
    // The buffer is filled with '#' beforehand to show that the unused rest is zeroed, while the
    // returned 2 counts the text alone. The literals are split because the A would otherwise be
    // read as a digit of the hex escape.
    EXPECT_EQ(nUtf8ToCodePage(kCodePage1252,
                              "\xC3\xA9"
                              "A",
                              out),
              2U);
    EXPECT_EQ(out, ByteView("\xE9"
                            "A\0\0\0\0",
                            6));
    // The second byte of this character is a backslash.
    EXPECT_EQ(nCodePageToUtf8(932, "\x95\x5C", out), 3U);
    EXPECT_EQ(ByteView(out.c_str()), "\xE8\xA1\xA8");
    // Eight ASCII bytes are cut to the six there is room for. Five and an é would need 5 + 2 = 7,
    // and the call then returns 0. From UTF-8 to UTF-8 the count is 5, one below the size of the
    // buffer.
    EXPECT_EQ(nCodePageToUtf8(kCodePage1252, "abcdefgh", out), 6U);
    EXPECT_EQ(nCodePageToUtf8(kCodePage1252, "abcde\xE9", out), 0U);
    EXPECT_EQ(nUtf8ToCodePage(kCodePageUtf8, "abcdefgh", out), 5U);
}

// A text cut to its room keeps whole characters: the cut steps back to where the parted one starts.
TEST(TextCuts, NeverPartACharacter) {
    // Room is counted in units. The emoji takes two, so in "a", emoji, "b" a room of 2 would part
    // it and keeps 1, while a room of 3 keeps all 3.
    const struct {
        TextView text;
        size_t room;
        size_t kept;
    } wide[] = {{u"ab", 5, 2},           {u"ab", 1, 1},         {u"a\U0001F600b", 2, 1},
                {u"a\U0001F600b", 3, 3}, {u"\U0001F600", 1, 0}, {u"a\U0001F600", 0, 0}};
    for (const auto& [text, room, kept] : wide) {
        SCOPED_TRACE(room);
        EXPECT_EQ(nUnitsThatFit(text, room), kept);
        // The same units as bytes that lie at an odd address.
        const std::string bytes = "#" + std::string(BytesOfText(text));
        EXPECT_EQ(nWideBytesThatFit(ByteView(bytes).substr(1), room * 2), kept * 2);
    }

    // Room is counted in bytes here. The last row has five continuation bytes without a lead byte;
    // no character is that long, so the cut stays at 5 instead of stepping back to the "a".
    const struct {
        ByteView text;
        size_t room;
        size_t kept;
    } narrow[] = {{"abc", 2, 2},
                  {"a\xC3\xA9", 2, 1},
                  {"a\xE2\x82\xAC", 3, 1},
                  {"a\xF0\x9F\x98\x80", 4, 1},
                  {"a\xF0\x9F\x98\x80", 5, 5},
                  {"\xC3\xA9\xC3\xA9", 2, 2},
                  {"a\x80\x80\x80\x80\x80", 5, 5}};
    for (const auto& [text, room, kept] : narrow) {
        SCOPED_TRACE(room);
        EXPECT_EQ(nNarrowBytesThatFit(text, room, kCodePageUtf8), kept);
        // Sees just the bytes left after a blind cut, without what follows them, and must still
        // arrive at the same length.
        EXPECT_EQ(nWholeUtf8Length(text.substr(0, room)), kept);
    }
    // Another code page's characters cannot be told apart here, and are cut where asked.
    EXPECT_EQ(nNarrowBytesThatFit("a\xC3\xA9", 2, kCodePage1252), 2U);
}

TEST(NumberText, ReadsOnlyPlainDecimalNumbers) {
    // Reading stops at the first character that does not fit: "-.5e1x" gives -5, "1,5" gives 1 and
    // "0x10" gives 0. An exponent may be written with d, and a number too small for a double
    // becomes 0.
    const std::pair<TextView, double> cases[] = {{u" +1.5d2", 150}, {u"-.5e1x", -5}, {u"1,5", 1},
                                                 {u"abc", 0},       {u"0x10", 0},    {u"inf", 0},
                                                 {u"1e-999", 0},    {u"", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(dTextToDouble(text), number) << testing::PrintToString(text);
    EXPECT_EQ(nTextToInt64(Int64ToText(INT64_MIN)), INT64_MIN);
    // A value above the signed range is held at its upper end instead of wrapping to -1.
    EXPECT_EQ(nTextToInt64(UInt64ToText(UINT64_MAX)), INT64_MAX);
}

TEST(OptionText, AnEntryIsCutOutWithItsSeparators) {
    // A name counts when an equals sign follows it, in either case of letters. So "OV Cache Size
    // 1" is passed over and stays, and a name that stands as a value is not found. An entry with
    // nothing after the sign yields an empty value, which differs from no value.
    const struct {
        TextView text;
        std::optional<CWideString> value;
        TextView rest;
    } cases[] = {
        {u"A=1; OV Cache Size = 20 ;B=2", u"20", u"A=1;B=2"},
        {u" ov cache size=;; B=2", u"", u"B=2"},
        {u"OV Cache Size 1;OV Cache Size=2", u"2", u"OV Cache Size 1;"},
        {u"A=OV Cache Size", std::nullopt, u"A=OV Cache Size"},
    };
    for (const auto& [text, value, rest] : cases) {
        CWideString options = text;
        EXPECT_EQ(ExtractOption(options, u"OV Cache Size"), value);
        EXPECT_EQ(options, rest);
    }
}

TEST(Path, SplitsAfterTheRoot) {
    // A network root is server and share together: 2 + 6 + 1 + 5 = 14 for "\\server\share".
    // Without a share there is no root. A dot in a directory or in the share name starts no
    // extension.
    const struct {
        TextView path;
        size_t root;
        TextView directory, extension;
    } cases[] = {
        {u"C:\\data\\file.tar.gz", 2, u"\\data\\", u".gz"},
        {u"C:\\dir.d/file", 2, u"\\dir.d/", u""},
        {u"\\\\server\\share\\a.b", 14, u"\\", u".b"},
        {u"//server/sh.are", 15, u"", u""},
        {u"\\\\server", 0, u"\\\\", u""},
    };
    for (const auto& [path, root, directory, extension] : cases) {
        EXPECT_EQ(nPathRootLength(path), root);
        EXPECT_EQ(SplitPath(path).directory, directory);
        EXPECT_EQ(GetPathExtension(path), extension);
    }
    // The name is 261 characters long, and its ending is then not reported as an extension.
    EXPECT_EQ(GetPathExtension(std::u16string(257, u'a') + u".mdb"), u"");
}

}  // namespace
}  // namespace ov
