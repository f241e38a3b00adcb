/*
 * Opens real files in a temporary folder through a stream, writes, reads, locks and copies, then
 * compares the bytes on disk with the expected ones. The fixture gives each test a new folder and
 * a closed stream. Tests that need given contents call OpenWith, which rewrites one file and
 * reopens it for reading, so a single test can run through many contents. Errors are read from the
 * stream right after the call that failed, because its next operation resets them.
 */
#include <gtest/gtest.h>

#include "foundation/files/stream_proxy.h"
#include "platform/system_error.h"
#include "tests/support/temp_folder.h"

namespace ov {
namespace {

constexpr FileMode kReading{FileAccess::Read, FileShare::ReadWrite, FileDisposition::OpenExisting};
constexpr FileMode kUpdating{FileAccess::ReadWrite, FileShare::Read, FileDisposition::OpenAlways};

// Gives the units as they lie in memory, without a terminator. The length is passed explicitly
// because a plain Latin letter holds a zero byte, which would otherwise end the string.
std::string BytesOf(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

class Stream : public testing::Test {
protected:
    void OpenWith(std::string_view bytes) {
        // Closing comes first so that a handle from an earlier round does not stand in the way of
        // rewriting the file. A failed assertion below leaves just this helper, not the calling
        // test.
        stream.Close();
        ASSERT_TRUE(stream.bOpen(folder.Write(u"file", bytes), kReading));
    }

    // Declared before the stream and so destroyed after it: the folder outlives the stream that
    // may hold one of its files.
    test::TempFolder folder;
    IXStream stream;
};

TEST_F(Stream, WritesReadsAndResizesAtItsPosition) {
    bool created = false;
    ASSERT_TRUE(stream.bOpen(folder.PathOf(u"file"), kUpdating, &created));
    EXPECT_TRUE(created);
    // Writes the bytes E9 '=' '4' '2', turns the '=' at offset 1 into ':' and grows the 4 bytes to
    // 6. Setting the size to one before the end then leaves 5, the last of them zero, which is why
    // the expected string is built with a count.
    EXPECT_TRUE(stream.bWriteFormatA(u"%s=%d", u"é", 42) && stream.bWriteAt(1, ":", 1) && stream.bGrowBy(2));
    EXPECT_TRUE(stream.bSeek(2));
    EXPECT_EQ(stream.nGetSize(), 6);
    EXPECT_EQ(stream.nGetPosition(), 2);
    EXPECT_TRUE(stream.bSetSize(-1, SeekOrigin::End) && stream.bFlush());
    EXPECT_EQ(folder.Read(u"file"), std::string("\xE9:42\0", 5));

    // An empty path reopens the file the stream already had. That file exists by now, so the flag
    // left true above must come back false.
    ASSERT_TRUE(stream.bOpen({}, kUpdating, &created)) << "the open file is closed first";
    EXPECT_FALSE(created);
    char digits[3] = {};
    EXPECT_TRUE(stream.bReadAt(2, digits, 2));
    EXPECT_STREQ(digits, "42");
    EXPECT_TRUE(stream.bPreallocate(100));
    EXPECT_EQ(stream.nGetSize(), 100);
    CWideString name;
    EXPECT_TRUE(!stream.bGetNameFromHandle(name) || name.View().ends_with(u"file"));
}

TEST_F(Stream, FormattedTextIsCutTo1024CharactersInEitherForm) {
    ASSERT_TRUE(stream.bOpen(folder.PathOf(u"file"), kUpdating));
    const std::u16string longText(1100, u'\u00E9');
    // The limit holds per call: 5 units, then 1100 cut to 1024, then 1100 cut to 1024 narrow
    // bytes, which makes 10 + 2048 + 1024 = 3082 bytes in the file.
    EXPECT_TRUE(stream.bWriteFormatW(u"%s=%d;", u"\u20AC", 42) &&
                stream.bWriteFormatW(u"%s", TextView(longText)) &&
                stream.bWriteFormatA(u"%s", TextView(longText)));
    stream.Close();
    EXPECT_EQ(folder.Read(u"file"),
              BytesOf(u"\u20AC=42;" + longText.substr(0, 1024)) + std::string(1024, '\xE9'));
}

// The readers of a header lock its first byte, a writer that and the next: only other handles are kept out.
TEST_F(Stream, AHeaderLockKeepsOtherHandlesFromItsBytesUntilItIsGivenBack) {
    constexpr FileMode kShared{FileAccess::ReadWrite, FileShare::ReadWrite, FileDisposition::OpenExisting};
    const std::u16string path = folder.Write(u"file", "header");
    IXStream other;
    ASSERT_TRUE(stream.bOpen(path, kShared) && other.bOpen(path, kShared));
    for (const auto& [kind, length] :
         {std::pair(platform::LockKind::Shared, 1), {platform::LockKind::Exclusive, 2}}) {
        ASSERT_TRUE(stream.bLockHeader(kind));
        // Probes the last locked byte: offset 0 for a shared lock of one byte, offset 1 for an
        // exclusive lock of two. The lock right behind it must still be granted.
        EXPECT_FALSE(other.bLockRaw(length - 1, 1)) << length;
        EXPECT_TRUE(other.bLock(length, 1) && other.bUnlock(length, 1)) << length;
        stream.UnlockHeader(kind);
        EXPECT_TRUE(other.bLockRaw(0, length) && other.bUnlockRaw(0, length)) << length;
    }
}

TEST_F(Stream, AFailureSaysWhatFailedOnWhichFileUntilTheNextOperation) {
    CStreamProxy holder;
    EXPECT_EQ(holder.pGetError(), nullptr);
    const std::u16string missing = folder.PathOf(u"missing");
    EXPECT_FALSE(holder.bOpen(missing, kReading));
    EXPECT_EQ(holder.pGetError()->nGetSystemError(), platform::kErrorFileNotFound);
    EXPECT_EQ(MessageText(MessageId::FileOpenFailed, missing), holder.pGetError()->pszGetUserMessage());
    EXPECT_EQ(missing, holder.pGetError()->pszGetInfo(InfoField::SourceFile));

    OpenWith("ab");
    stream.SetAuxText(u"the memo");
    char bytes[4];
    // Without a place for the count, a short read is a failure: 4 bytes asked, 2 there. The system
    // reported nothing, hence error 0.
    EXPECT_FALSE(stream.bRead(bytes, sizeof bytes));
    const CXError& error = *stream.pGetError();
    EXPECT_EQ(error.nGetSystemError(), 0U);
    EXPECT_EQ(MessageText(MessageId::FileReadFailed, u"the memo"), error.pszGetUserMessage());
    EXPECT_TRUE(TextView(error.pszGetDebugInfo()).ends_with(u"A lire=<4>, lu=<2>##"));
    // Starts at 1 to show that the call writes the count. With a count to fill, reading at the end
    // of the file succeeds with 0 bytes.
    uint32_t read = 1;
    EXPECT_TRUE(stream.bRead(bytes, sizeof bytes, &read));
    EXPECT_EQ(read, 0U);
    // The reference still names the stream's own error, which the successful read has cleared in
    // place.
    EXPECT_EQ(error.nGetLevel(), ErrorLevel::None);
}

TEST_F(Stream, CopiesStopAtTheSizeOrAtTheEndOfTheSource) {
    std::string bytes(150'000, 'a');
    // A period of 251 does not divide a power of two, so a block copied twice or left out changes
    // the bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    OpenWith(bytes);
    // As an unsigned count, -1 becomes the largest value, so substr takes the remaining 149,990
    // bytes, just as it does for 999,999.
    for (const int64_t size : {-1, 0, 70'000, 0x20000, 999'999}) {
        ASSERT_TRUE(stream.bExtractToFile(folder.PathOf(u"part"), 10, size));
        const std::string expected = bytes.substr(10, static_cast<size_t>(size));
        EXPECT_TRUE(folder.Read(u"part") == expected) << size;
        EXPECT_EQ(stream.nGetPosition(), 10 + std::ssize(expected));
    }
    IXStream target;
    ASSERT_TRUE(target.bOpen(folder.Write(u"joined", "head"), kUpdating));
    EXPECT_TRUE(target.bAppendFromFile(folder.PathOf(u"file"), 65, 2));
    EXPECT_EQ(folder.Read(u"joined"), "headAB");
}

TEST_F(Stream, LinesLoseAndRepeatNothing) {
    const std::string chunk(79, 'x');
    const struct {
        std::string file;
        size_t capacity;
        LineEnd end;
        std::string lines;  // each followed by '|', or by '+' when truncated
    } cases[] = {
        {"ab\r\ncd", 9, LineEnd::Any, "ab|cd|"},
        {"a\nb\rc\r\n\r\nd\r", 9, LineEnd::Any, "a|b|c||d|"},
        {"a\rb\nc\r\nd", 9, LineEnd::CrLfOnly, "a\rb\nc|d|"},
        {"abcdefg\r\nhij\r\n", 4, LineEnd::Any, "abc+def+g|hij|"},
        {chunk + "\r\ny", 99, LineEnd::Any, chunk + "|y|"},
        {"", 9, LineEnd::Any, ""},
    };
    for (const auto& c : cases) {
        OpenWith(c.file);
        std::string lines;
        std::vector<char> line(c.capacity);
        // A capacity of 4 leaves room for three characters and the terminator, so "abcdefg"
        // arrives as "abc" and "def", both truncated, then "g".
        for (bool truncated = false; stream.bReadLineA(line, truncated, c.end);)
            lines += std::string(line.data()) + (truncated ? '+' : '|');
        EXPECT_EQ(lines, c.lines);
    }
    // In memory the first character is the bytes 0A 0D, which a search by bytes would take for
    // line ends. The line spans four units with its end, hence position 8.
    OpenWith(BytesOf(u"\u0D0A€\r\nz"));
    char16_t line[9];
    bool truncated = true;
    EXPECT_TRUE(stream.bReadLineW(line, truncated) && TextView(line) == u"\u0D0A€" && !truncated);
    EXPECT_EQ(stream.nGetPosition(), 8);
}

TEST_F(Stream, BufferedLinesKeepALineEndThatARefillSplits) {
    // One unit short of 0x8000, so the line end begins at unit 0x7FFF and goes on at 0x8000.
    const std::u16string longLine(0x8000 - 1, u'x');
    for (const std::u16string end : {u"\r\n", u"<=>"}) {
        const TextView separator = end == u"\r\n" ? TextView() : TextView(end);
        OpenWith(BytesOf(longLine + end + u"two" + end + end + u"last"));
        std::vector<std::u16string> lines;
        char16_t buffer[4];
        CWideString overflow;
        // An empty line comes back as a pointer to an empty text; null means the end. Lines are
        // copied at once because the buffers are used again by the next call.
        while (const char16_t* line = stream.pszReadLine(buffer, overflow, separator))
            lines.emplace_back(line);
        EXPECT_TRUE(lines == (std::vector<std::u16string>{longLine, u"two", u"", u"last"}));
    }
}

TEST_F(Stream, LongPathsGetThePrefixThatOpensThem) {
    // With this tail, "C:" gives 259 characters and no root, and stays as it is; "C:\" gives 260
    // and gets the prefix.
    const std::u16string tail(257, u'x');
    EXPECT_EQ(WithLongPathPrefix(u"C:" + tail), u"C:" + tail);
    EXPECT_EQ(WithLongPathPrefix(u"C:\\" + tail), uR"(\\?\C:\)" + tail);
    EXPECT_EQ(WithLongPathPrefix(uR"(\\host\)" + tail), uR"(\\?\UNC\host\)" + tail);
    EXPECT_EQ(WithLongPathPrefix(uR"(\\?\C:\)" + tail), uR"(\\?\C:\)" + tail);

    const std::u16string path = folder.PathOf(tail.substr(0, 250));
    EXPECT_TRUE(stream.bOpen(path, kUpdating));
    stream.Close();
    EXPECT_TRUE(bDeleteFileQuiet(path));
    // The mode opens existing files only, so the deleted file must not come back empty.
    EXPECT_FALSE(stream.bReopen(kReading));
}

}  // namespace
}  // namespace ov
