// Windows sharing and locking, played with locks on open file descriptions, so that they hold between
// handles and between processes. They are advisory: they stop opens and locks, not reads and writes.

#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/process.h"
#include "platform/system_error.h"

namespace ov::platform {
namespace {

namespace fs = std::filesystem;

// Each handle says what it does and what it forbids by shared locks on four bytes beyond any data.
constexpr int64_t kFirstMark = INT64_MAX - 8;
constexpr int64_t kReads = kFirstMark, kWrites = kFirstMark + 1;
constexpr int64_t kForbidsReading = kFirstMark + 2, kForbidsWriting = kFirstMark + 3;

bool bFailWith(uint32_t code) {
    SetLastErrorCode(code);
    return false;
}

bool bFailWithErrno() {
    switch (errno) {
        case ENOENT: return bFailWith(kErrorFileNotFound);
        case ENOTDIR: return bFailWith(kErrorPathNotFound);
        case EMFILE:
        case ENFILE: return bFailWith(kErrorTooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EISDIR: return bFailWith(kErrorAccessDenied);
        case EBADF: return bFailWith(kErrorInvalidHandle);
        case ENOMEM: return bFailWith(kErrorOutOfMemory);
        case EROFS: return bFailWith(kErrorWriteProtect);
        case EAGAIN: return bFailWith(kErrorLockViolation);
        case EEXIST: return bFailWith(kErrorFileExists);
        case EINVAL: return bFailWith(kErrorInvalidParameter);
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return bFailWith(kErrorDiskFull);
        case ENAMETOOLONG: return bFailWith(kErrorNameTooLong);
        default: return bFailWith(kErrorGeneralFailure);
    }
}

template <class Bits>
bool bHas(Bits bits, Bits wanted) {
    return (static_cast<uint32_t>(bits) & static_cast<uint32_t>(wanted)) != 0;
}

int nDescriptor(intptr_t handle) {
    return static_cast<int>(handle);
}

bool bAllows(intptr_t handle, FileAccess access, FileAccess wanted) {
    return bHas(access, wanted) || bFailWith(handle < 0 ? kErrorInvalidHandle : kErrorAccessDenied);
}

// Empty for a text that is not well-formed UTF-16.
fs::path NativePath(const char16_t* path) {
    try {
        return path;
    } catch (const fs::filesystem_error&) {
        return {};
    }
}

std::u16string WidePath(const fs::path& path) {
    try {
        return path.u16string();
    } catch (const fs::filesystem_error&) {
        return {};
    }
}

bool bSetLock(int file, int command, short type, int64_t offset, int64_t length) {
    if (offset < 0 || offset >= kFirstMark + 4)
        return bFailWith(kErrorInvalidParameter);
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = length};
    return length == 0 || TEMP_FAILURE_RETRY(fcntl(file, command, &range)) == 0 || bFailWithErrno();
}

// A caller's range must leave the marks alone. A negative length is a huge unsigned one.
int64_t nClamped(int64_t offset, int64_t length) {
    const int64_t room = kFirstMark - std::clamp<int64_t>(offset, 0, kFirstMark);
    return length < 0 ? room : std::min(length, room);
}

// Sets `mine` before looking for `theirs`, so that two racing opens cannot both get through.
bool bClaim(int file, int64_t mine, int64_t theirs) {
    bSetLock(file, F_OFD_SETLK, F_RDLCK, mine, 1);
    struct flock probe = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = theirs, .l_len = 1};
    return fcntl(file, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK;
}

bool bClaimSharing(int file, const FileMode& mode, bool truncates) {
    const bool granted =
        (!bHas(mode.access, FileAccess::Read) || bClaim(file, kReads, kForbidsReading)) &&
        (!(bHas(mode.access, FileAccess::Write) || truncates) || bClaim(file, kWrites, kForbidsWriting)) &&
        (bHas(mode.share, FileShare::Read) || bClaim(file, kForbidsReading, kReads)) &&
        (bHas(mode.share, FileShare::Write) || bClaim(file, kForbidsWriting, kWrites));
    return granted || bFailWith(kErrorSharingViolation);
}

int nOpen(const fs::path& path, const FileMode& mode) {
    constexpr mode_t kPermissions = 0666;
    int flags = O_CLOEXEC;
    if (mode.disposition == FileDisposition::CreateNew)
        flags |= O_CREAT | O_EXCL;
    else if (mode.disposition == FileDisposition::CreateAlways ||
             mode.disposition == FileDisposition::OpenAlways)
        flags |= O_CREAT;
    // Shared locks need a descriptor that reads, and exclusive ones a descriptor that writes.
    const int file = open(path.c_str(), flags | O_RDWR, kPermissions);
    if (file >= 0 || errno == EISDIR || mode.access == FileAccess::ReadWrite)
        return file;
    return open(path.c_str(), flags | (mode.access == FileAccess::Write ? O_WRONLY : O_RDONLY), kPermissions);
}

}  // namespace

bool File::bOpen(const char16_t* path, const FileMode& mode) {
    const fs::path native = NativePath(path);
    const int file = nOpen(native, mode);
    if (file < 0) {
        bFailWithErrno();
        if (errno == ENOENT &&
            (native.empty() || (native.has_parent_path() && access(native.parent_path().c_str(), F_OK) != 0)))
            SetLastErrorCode(kErrorPathNotFound);
        return false;
    }
    const bool truncates = mode.disposition == FileDisposition::CreateAlways ||
                           mode.disposition == FileDisposition::TruncateExisting;
    // Truncating comes last: an open that is refused must leave the file whole.
    if (!bClaimSharing(file, mode, truncates) ||
        (truncates && ftruncate(file, 0) != 0 && !bFailWithErrno())) {
        close(file);
        return false;
    }
    m_handle = file;
    m_access = mode.access;
    return true;
}

void File::Close() {
    if (bIsOpen())
        close(nDescriptor(std::exchange(m_handle, kClosed)));
    m_access = FileAccess::None;
    m_locks.clear();
}

bool File::bRead(void* buffer, uint32_t size, uint32_t& read) {
    read = 0;
    if (!bAllows(m_handle, m_access, FileAccess::Read))
        return false;
    for (ssize_t count = 1; count > 0 && read < size; read += static_cast<uint32_t>(count)) {
        count =
            TEMP_FAILURE_RETRY(::read(nDescriptor(m_handle), static_cast<char*>(buffer) + read, size - read));
        if (count < 0)
            return bFailWithErrno();
    }
    return true;
}

bool File::bWrite(const void* buffer, uint32_t size, uint32_t& written) {
    written = 0;
    if (!bAllows(m_handle, m_access, FileAccess::Write))
        return false;
    for (ssize_t count = 1; count > 0 && written < size; written += static_cast<uint32_t>(count)) {
        count = TEMP_FAILURE_RETRY(
            write(nDescriptor(m_handle), static_cast<const char*>(buffer) + written, size - written));
        if (count < 0)
            return bFailWithErrno();
    }
    return true;
}

bool File::bSeek(int64_t distance, SeekOrigin origin, int64_t& position) {
    const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    const off_t reached = lseek(nDescriptor(m_handle), distance, whence);
    if (reached < 0)
        return errno == EINVAL && distance < 0 ? bFailWith(kErrorNegativeSeek) : bFailWithErrno();
    position = reached;
    return true;
}

bool File::bSetEndHere() {
    const int file = nDescriptor(m_handle);
    return bAllows(m_handle, m_access, FileAccess::Write) &&
           (ftruncate(file, lseek(file, 0, SEEK_CUR)) == 0 || bFailWithErrno());
}

bool File::bFlush() {
    return bAllows(m_handle, m_access, FileAccess::Write) &&
           (fsync(nDescriptor(m_handle)) == 0 || bFailWithErrno());
}

void File::MarkValidData(int64_t) {}  // files are sparse here, so nothing is ever zeroed

bool File::bTryLock(int64_t offset, int64_t length) {
    length = nClamped(offset, length);
    // Unlike Linux, Windows also refuses a range that overlaps one of the handle's own.
    for (const auto& [heldOffset, heldLength] : m_locks) {
        if (offset < heldOffset + heldLength && heldOffset < offset + length)
            return bFailWith(kErrorLockViolation);
    }
    if (!bSetLock(nDescriptor(m_handle), F_OFD_SETLK, F_WRLCK, offset, length))
        return false;
    m_locks.emplace_back(offset, length);
    return true;
}

bool File::bWaitForLock(int64_t offset, int64_t length, LockKind kind) {
    length = nClamped(offset, length);
    if (!bSetLock(nDescriptor(m_handle), F_OFD_SETLKW, kind == LockKind::Shared ? F_RDLCK : F_WRLCK, offset,
                  length))
        return false;
    m_locks.emplace_back(offset, length);
    return true;
}

bool File::bUnlock(int64_t offset, int64_t length) {
    length = nClamped(offset, length);
    const auto held = std::find(m_locks.begin(), m_locks.end(), std::pair(offset, length));
    if (held == m_locks.end())
        return bFailWith(kErrorNotLocked);
    m_locks.erase(held);
    return bSetLock(nDescriptor(m_handle), F_OFD_SETLK, F_UNLCK, offset, length);
}

bool File::bGetLocalPath(std::u16string& path) const {
    std::error_code failure;
    path = WidePath(fs::read_symlink("/proc/self/fd/" + std::to_string(m_handle), failure));
    return !path.empty();
}

bool bDeleteFile(const char16_t* path) {
    return unlink(NativePath(path).c_str()) == 0 || bFailWithErrno();
}

std::u16string FullPath(const char16_t* path) {
    std::error_code failure;
    return WidePath(fs::absolute(NativePath(path), failure).lexically_normal());
}

}  // namespace ov::platform
