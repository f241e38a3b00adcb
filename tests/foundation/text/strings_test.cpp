/*
 * Checks the string classes where a change could reach too far: into another holder of the same
 * buffer, into an argument that lies in the buffer being rewritten, or past the end of the text.
 * Copies of a CRefString share one buffer until one of them is written to, so those tests look at
 * both the writer and the other holders. Failures come from a test allocator or from sizes and
 * code pages that cannot be served.
 */
#include <gtest/gtest.h>

#include "foundation/host/host_services.h"
#include "foundation/text/byte_buffer.h"
#include "foundation/text/ref_string.h"
#include "foundation/text/sql_text.h"
#include "testbed/host/services.h"

namespace ov {
namespace {

TEST(RefString, AWriteLeavesOtherHoldersAlone) {
    const CRefString original(u"1,5");
    // The copies point at the same data as the original. Appending, replacing and formatting must
    // each move the writer to a buffer of its own, after which the original is the sole holder
    // again.
    CRefString appended = original, replaced = original, assigned = original;
    EXPECT_EQ(appended.pGetData(), original.pGetData());

    EXPECT_EQ(appended.nAppend(u"e3"), ResultCode::Ok);
    EXPECT_EQ(replaced.ReplaceCommaByPoint(), ResultCode::Ok);
    EXPECT_EQ(assigned.nFormat(u"%d", 7), ResultCode::Ok);
    EXPECT_EQ(TextView(original.pszGetText()), u"1,5");
    EXPECT_EQ(TextView(appended.pszGetText()), u"1,5e3");
    EXPECT_EQ(TextView(replaced.pszGetText()), u"1.5");
    EXPECT_EQ(TextView(assigned.pszGetText()), u"7");
    EXPECT_FALSE(original.bIsShared());
}

TEST(RefString, TakesItsOwnTextAsAnArgument) {
    CRefString text(u"abc");
    // The argument points into the buffer that is being written, so it must stay readable until it
    // has been copied. "abc" becomes "abcabc", and its part from index 2 is "cabc".
    text.nAppend(text.View());
    text.nAssign(text.View().substr(2));
    EXPECT_EQ(text.View(), u"cabc");
    text.nSetNarrowFromWide(text.View(), kCodePage1252);
    EXPECT_EQ(text.Bytes(), "cabc");
}

TEST(RefString, ReportsWhatItCannotDo) {
    CRefString text(u"kept");
    // The append needs more memory and is refused it. Like the reservation above the maximum size,
    // it must leave the old text in place.
    testbed::TheServices().allocator.FailRequest(1);
    EXPECT_EQ(text.nAppend(u" and more"), ResultCode::OutOfMemory);
    EXPECT_EQ(text.nReserve(CRefString::kMaxSize + 1), ResultCode::TextTooLong);
    EXPECT_EQ(text.View(), u"kept");
    // Unlike the two failures before, a conversion from an unknown code page leaves the string
    // without data.
    EXPECT_EQ(text.nSetWideFromNarrow("x", 12345), ResultCode::Incompatible);
    EXPECT_FALSE(text.bHasData());
}

TEST(RefString, TheHighestValueMarkFollowsTheText) {
    CRefString highest(u"z");
    // The header lies directly in front of the characters, so index -1 reaches it. The mark is set
    // before the copies are made, and they take it over with the shared buffer.
    static_cast<StringHeader*>(highest.pGetData())[-1].nFlags = StringHeader::kHighestValue;
    CRefString copy = highest, other = highest;
    copy.nMakeUnique();
    EXPECT_TRUE(copy.bIsHighestValue());
    copy.nAppend(u"z");
    EXPECT_FALSE(copy.bIsHighestValue());
    // Making a private copy keeps the mark, but reserving room drops it, although the text has not
    // changed yet.
    other.nReserveBytes(10);
    EXPECT_FALSE(other.bIsHighestValue());
    highest.nAssign(u"a");
    EXPECT_FALSE(highest.bIsHighestValue());
}

// A text in another code page is kept as it is when that page is UTF-8, and converted otherwise.
TEST(RefString, TakesUtf8IntoTheCodePageItIsAskedFor) {
    CRefString text;
    ASSERT_EQ(text.nSetFromUtf8("\xC3\xA9Z", kCodePage1252), ResultCode::Ok);
    EXPECT_EQ(text.Bytes(), "\xE9Z");
    ASSERT_EQ(text.nSetFromUtf8("\xC3\xA9Z", kCodePageUtf8), ResultCode::Ok);
    EXPECT_EQ(text.Bytes(), "\xC3\xA9Z");

    CByteBuffer utf8;
    // The first call turns E9 into C3 A9, the second takes its bytes over unchanged. They follow
    // directly on the Z, with no terminator between.
    utf8.AppendAsUtf8("\xE9Z", kCodePage1252);
    utf8.AppendAsUtf8("\xC3\xA9", kCodePageUtf8);
    EXPECT_EQ(utf8.View(), "\xC3\xA9Z\xC3\xA9");
}

// Appended characters stop before a terminator that ends them.
TEST(WideString, SetsNumbersAndWesternBytesAndAppendsCharacters) {
    CWideString text;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // have that type.
    text.SetInt(-2147483647 - 1);
    EXPECT_EQ(text, u"-2147483648");
    text.SetText1252("\x80\xE9");
    EXPECT_EQ(text, u"\u20AC\u00E9");
    // The count is an upper bound: the text ends after "ab" although 3 are asked for, and 1 takes
    // just the "c". A null pointer adds nothing.
    text.AppendChars(u"ab", 3);
    text.AppendChars(u"cd", 1);
    text.AppendChars(nullptr, 2);
    EXPECT_EQ(text, u"\u20AC\u00E9abc");
}

TEST(WideString, PositionsPastTheEndAreHarmless) {
    CWideString text = u"abcdef";
    text.Delete(4, 100);
    text.Delete(100, 1);
    text.Truncate(100);
    EXPECT_EQ(text, u"abcd");
    EXPECT_EQ(text.Mid(9, 2), u"");
    EXPECT_EQ(text.Right(9), u"abcd");
    EXPECT_EQ(text.nCharAt(9), 0);
}

TEST(WideString, HasOneMorePartThanSeparators) {
    CWideString part;
    // Two separators make three parts, the last of them empty, so index 2 succeeds and index 3
    // fails. The empty string is the exception: it does not even have a part 0.
    EXPECT_TRUE(CWideString(u"a,b,").bGetPart(1, u",", part) && part == u"b");
    EXPECT_TRUE(CWideString(u"a,b,").bGetPart(2, u",", part) && part.bIsEmpty());
    EXPECT_FALSE(CWideString(u"a,b,").bGetPart(3, u",", part));
    EXPECT_FALSE(CWideString().bGetPart(0, u",", part));
}

TEST(WideString, LeavesCaseAndAccentsToTheHost) {
    CWideString text = u"été ωд";
    // The comparison passes over accents as well as case, while the change to capitals below keeps
    // the accents.
    EXPECT_TRUE(text.bEqualsNoCase(u"ETE ΩД"));
    EXPECT_FALSE(text.bEqualsNoCase(u""));
    text.MakeUpper();
    EXPECT_EQ(text, u"ÉTÉ ΩД");
}

TEST(EqualNoCase, TellsSameTextsAndOnlyThoseThatTheHostFoldsAlike) {
    const struct {
        TextView a, b;
        bool equal;
    } cases[] = {
        {u"team_name", u"team_name", true},
        {u"", u"", true},
        {u"Id", u"iD", true},
        {u"team", u"team_name", false},
        {u"team_namE", u"team_name", true},
        {u"team_namf", u"team_name", false},
        {u"", u"id", false},
        {u"id", u"", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(bEqualNoCase(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
}

TEST(WideStringBuilder, GrowsToTheNextStepAboveTheNeed) {
    CWideStringBuilder small, large;
    // Both end up with 1024 characters. Asked for at once, they lead to 2048, the step strictly
    // above; here 1 + 1023 fill a capacity of 1024 exactly, with no need to grow.
    small << u'a';
    small << std::u16string(1023, u'a');
    large << std::u16string(1024, u'a');
    EXPECT_EQ(small.nCapacity(), 1024U);
    EXPECT_EQ(large.nCapacity(), 2048U);
    // The source is the very buffer that has to grow to take 2048 characters.
    small << small;
    EXPECT_EQ(TextView(small.pszGetText()), TextView(std::u16string(2048, u'a')));
}

TEST(WideStringBuilder, WritesListsNumbersAndReplacements) {
    CWideStringBuilder text;
    text.AppendListItem(u"'a'");
    text.AppendListItem(u"b'");
    // Starts at index 1, so the opening quote stays single and the two later ones are doubled.
    text.ReplaceAll(u"'", u"''", 1);
    text.Prepend(u">");
    text.AppendInt(7, 3);
    // The width of 3 pads 7 to "007" but leaves -7 as it is, and a width of 2 does not shorten
    // 1234.
    text.AppendInt(-7, 3);
    text.AppendInt(1234, 2);
    text.AppendBits8(0x41);
    EXPECT_EQ(TextView(text.pszGetText()), u">'a'',b''007-7123401000001");
}

TEST(SqlText, BothViewsFollowEveryChange) {
    for (const CodePage storage : {kWideCodePage, kCodePage1252, kCodePageUtf8}) {
        SCOPED_TRACE(storage);
        // The second code page is that of the bytes passed in: E9 is read as é below even when the
        // storage is UTF-8. It is also what the narrow view uses when the storage is wide.
        CSqlText text(storage, kCodePage1252);
        text << u"l'é";
        EXPECT_EQ(text.Narrow(), storage == kCodePageUtf8 ? "l'\xC3\xA9" : "l'\xE9");
        EXPECT_EQ(text.Wide(), u"l'é");
        text.AppendBytes("t\xE9 ESCAPE");
        text.ReplaceChar(u'\'', u"''");
        text.PrependWide(u"(");
        // The position found must count in the same unit as the cut: up to the keyword the text
        // has 8 characters, but 10 bytes in UTF-8.
        text.Truncate(text.nFindEscape());
        EXPECT_TRUE(text.bIsBlankAt(text.nLength() - 1));
        EXPECT_EQ(text.Wide(), u"(l''été ");
        EXPECT_TRUE(text.Narrow().starts_with("(l''"));
    }
}

}  // namespace
}  // namespace ov
