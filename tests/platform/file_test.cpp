/*
 * Opens real files in a temporary folder and checks sharing, error codes and byte-range locks
 * against Windows rules. A failed call leaves its code for nGetLastError, so the tests read that
 * code before another file call can replace it. Sharing and locking are tried with two File
 * objects on the same path, since both rules concern what one handle does to another.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include "platform/process.h"
#include "platform/system_error.h"
#include "tests/support/temp_folder.h"

namespace ov::platform {
namespace {

using Access = FileAccess;
using Share = FileShare;
using enum FileDisposition;

TEST(File, OpensOnlyWhenBothHandlesShareWhatTheOtherDoes) {
    const test::TempFolder folder;
    const std::u16string path = folder.Write(u"shared", "data");
    // Access and sharing are matched both ways. In the third case the second handle shares reading
    // only, but the first already writes, so it is refused; in the second case it shares writing
    // too and is granted.
    const struct {
        FileMode first, second;
        bool granted;
    } cases[] = {
        {{Access::Read, Share::Read, OpenExisting}, {Access::Read, Share::Read, OpenExisting}, true},
        {{Access::ReadWrite, Share::Read, OpenExisting},
         {Access::Read, Share::ReadWrite, OpenExisting},
         true},
        {{Access::ReadWrite, Share::Read, OpenExisting}, {Access::Read, Share::Read, OpenExisting}, false},
        {{Access::Read, Share::None, OpenExisting}, {Access::Read, Share::ReadWrite, OpenExisting}, false},
        {{Access::Read, Share::Read, OpenExisting}, {Access::Write, Share::ReadWrite, CreateAlways}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Both files belong to one round, so no handle of an earlier case takes part in the next.
        File first;
        File second;
        ASSERT_TRUE(first.bOpen(path.c_str(), c.first));
        EXPECT_EQ(second.bOpen(path.c_str(), c.second), c.granted);
        EXPECT_TRUE(c.granted || nGetLastError() == kErrorSharingViolation);
    }
    EXPECT_EQ(folder.Read(u"shared"), "data") << "a refused open must not truncate";
}

TEST(File, FailuresLeaveTheirWindowsCodeAndEachHasAText) {
    const test::TempFolder folder;
    const std::u16string path = folder.Write(u"é", "data");
    // The call under test runs while the arguments are evaluated, so its code is already set here.
    // It is read first, before SystemErrorText is called.
    const auto expectFailure = [](bool done, uint32_t code) {
        EXPECT_EQ(nGetLastError(), code);
        EXPECT_FALSE(done);
        EXPECT_TRUE(SystemErrorText(code).ends_with(u"\r\n")) << code;
    };
    File file;
    const FileMode reading{Access::Read, Share::None, OpenExisting};
    expectFailure(file.bOpen(folder.PathOf(u"none").c_str(), reading), kErrorFileNotFound);
    expectFailure(file.bOpen(folder.PathOf(u"no/ne").c_str(), reading), kErrorPathNotFound);
    expectFailure(file.bOpen(path.c_str(), {Access::Write, Share::None, CreateNew}), kErrorFileExists);
    ASSERT_TRUE(file.bOpen(path.c_str(), reading));
    uint32_t written = 0;
    int64_t position = 0;
    expectFailure(file.bWrite("x", 1, written), kErrorAccessDenied);
    expectFailure(file.bSeek(-1, SeekOrigin::Begin, position), kErrorNegativeSeek);
    EXPECT_TRUE(SystemErrorText(0x2BADC0DE).empty());
}

TEST(File, ALockedRangeIsRefusedToOthersUntilExactlyThatRangeIsUnlocked) {
    const test::TempFolder folder;
    const std::u16string path = folder.PathOf(u"locked");
    const FileMode mode{Access::ReadWrite, Share::ReadWrite, OpenAlways};
    // This is 21474836480, whose low 32 bits are all zero: an offset cut to 32 bits would lock
    // byte 0 instead.
    const int64_t far = int64_t{5} << 32;
    File owner;
    File other;
    ASSERT_TRUE(owner.bOpen(path.c_str(), mode) && other.bOpen(path.c_str(), mode));

    EXPECT_TRUE(owner.bTryLock(far, 10));
    // The owner holds bytes far to far + 9, so this is the last locked byte and far + 10 is the
    // first free one.
    EXPECT_FALSE(other.bTryLock(far + 9, 1));
    EXPECT_EQ(nGetLastError(), kErrorLockViolation);
    EXPECT_TRUE(other.bTryLock(far + 10, 1));
    EXPECT_FALSE(owner.bUnlock(far, 5));
    EXPECT_TRUE(owner.bUnlock(far, 10));
    EXPECT_TRUE(other.bTryLock(far + 9, 1));

    EXPECT_TRUE(owner.bWaitForLock(0, 1, LockKind::Shared) && other.bWaitForLock(0, 1, LockKind::Shared));
    other.Close();
    // The other handle still held far + 9 and far + 10, both inside these 20 bytes, so this
    // succeeds only if Close released them.
    EXPECT_TRUE(owner.bTryLock(far, 20)) << "closing drops a handle's locks";
}

}  // namespace
}  // namespace ov::platform
