#include "foundation/files/stream.h"

#include <algorithm>
#include <memory>

#include "platform/process.h"
#include "platform/system_error.h"

namespace ov {
namespace {

constexpr size_t kLongPathLength = 260;
constexpr TextView kLongPathPrefix = uR"(\\?\)";
constexpr TextView kLongNetworkPathPrefix = uR"(\\?\UNC\)";
constexpr TextView kDevicePrefix = uR"(\\.\)";
constexpr TextView kNetworkPrefix = uR"(\\)";
constexpr uint32_t kCopyBlockSize = 0x10000;

MessageId eOpenFailure(FileDisposition disposition) {
    switch (disposition) {
        case FileDisposition::CreateAlways: return MessageId::FileCreateFailed;
        case FileDisposition::OpenExisting: return MessageId::FileOpenFailed;
        case FileDisposition::OpenAlways: return MessageId::FileOpenOrCreateFailed;
        default: return MessageId::None;
    }
}

// Readers of the header lock its first byte, and a writer that one and the next.
int64_t nHeaderLockLength(platform::LockKind kind) {
    return kind == platform::LockKind::Exclusive ? 2 : 1;
}

std::u16string PathForOpening(TextView name) {
    return WithLongPathPrefix(platform::FullPath(std::u16string(name).c_str()));
}

bool bIsNetworkPath(TextView path) {
    return path.starts_with(kLongNetworkPathPrefix) ||
           (path.starts_with(kNetworkPrefix) && !path.starts_with(kLongPathPrefix));
}

}  // namespace

std::u16string WithLongPathPrefix(TextView fullPath) {
    const bool needsNone = fullPath.size() < kLongPathLength || fullPath.starts_with(kLongPathPrefix) ||
                           fullPath.starts_with(kDevicePrefix) || fullPath.starts_with(u'/');
    if (needsNone)
        return std::u16string(fullPath);
    if (bIsNetworkPath(fullPath))
        return std::u16string(kLongNetworkPathPrefix).append(fullPath.substr(kNetworkPrefix.size()));
    return std::u16string(kLongPathPrefix).append(fullPath);
}

bool bDeleteFileQuiet(TextView name) {
    const uint32_t lastError = platform::nGetLastError();
    const bool deleted = platform::bDeleteFile(PathForOpening(name).c_str());
    platform::SetLastErrorCode(lastError);
    return deleted;
}

void* IXStream::pDestroy(uint32_t flags) {
    return pDestroyObject(this, flags);
}

// Reports the system's last error, and leaves it for the caller too.
bool IXStream::bFail(MessageId message, int64_t offset, int64_t length) {
    const uint32_t systemError = platform::nGetLastError();
    m_error.SetLevel(ErrorLevel::Fatal);
    m_error.SetModuleInfo();
    m_error.SetSystemError(systemError);
    m_error.AppendDebugFormat(u"##(IXStream)-Handle=<%p>##",
                              reinterpret_cast<const void*>(m_file.nGetHandle()));
    if (message != MessageId::None)
        m_error.InsertMessage(message, pszGetReportName(), offset, length);
    m_error.SetInfo(InfoField::SourceFile, pszGetReportName());
    platform::SetLastErrorCode(systemError);
    return false;
}

bool IXStream::bOpen(TextView name, const FileMode& mode, bool* created) {
    // Before anything changes, because `name` may be one of the stream's own texts.
    if (!name.empty())
        m_name = PathForOpening(name);
    Close();
    ClearError();
    m_access = mode.access;
    bool isNew = false;
    const bool opened = bOpenHandle(mode, isNew);
    if (created)
        *created = opened && isNew;
    return opened || bFail(eOpenFailure(mode.disposition));
}

bool IXStream::bOpenHandle(const FileMode& mode, bool& created) {
    const bool opensAlways = mode.disposition == FileDisposition::OpenAlways;
    if (opensAlways &&
        m_file.bOpen(pszGetName(), {mode.access, mode.share, FileDisposition::OpenExisting, mode.flags})) {
        platform::SetLastErrorCode(platform::kErrorAlreadyExists);
        return true;
    }
    created = opensAlways || mode.disposition == FileDisposition::CreateAlways;
    return m_file.bOpen(pszGetName(), mode);
}

void IXStream::Close() {
    if (!bIsOpen())
        return;
    m_file.Close();
    m_position = 0;
    m_access = FileAccess::None;
    m_auxText.clear();
    m_lines.clear();
    m_lineCursor = 0;
}

bool IXStream::bGetNameFromHandle(CWideString& name) const {
    std::u16string path;
    if (bIsNetworkPath(m_name) || !m_file.bGetLocalPath(path))
        return false;
    name.SetText(path);
    return true;
}

bool IXStream::bRead(void* buffer, uint32_t size, uint32_t* read) {
    ClearError();
    uint32_t count = 0;
    const bool done = m_file.bRead(buffer, size, count);
    m_position += count;
    if (read)
        *read = count;
    if (done && (read || count == size))
        return true;
    if (done)
        platform::SetLastErrorCode(0);
    bFail(MessageId::FileReadFailed);
    m_error.AppendDebugFormat(u"##(IXStream)-bExact=<%d>##", read ? 0 : 1);
    m_error.AppendDebugFormat(u"##(IXStream)-A lire=<%u>, lu=<%u>##", size, count);
    return false;
}

bool IXStream::bWrite(const void* buffer, uint32_t size, uint32_t* written) {
    ClearError();
    uint32_t count = 0;
    const bool done = size == 0 || m_file.bWrite(buffer, size, count);
    m_position += count;
    if (written)
        *written = count;
    if (done)
        return true;
    bFail(MessageId::FileWriteFailed);
    m_error.AppendDebugFormat(u"##(IXStream)-Access=<%x>##", m_access);
    return false;
}

bool IXStream::bReadAt(int64_t position, void* buffer, uint32_t size, uint32_t* read) {
    return (position == m_position || bSeek(position)) && bRead(buffer, size, read);
}

bool IXStream::bWriteAt(int64_t position, const void* buffer, uint32_t size, uint32_t* written) {
    return (position == m_position || bSeek(position)) && bWrite(buffer, size, written);
}

bool IXStream::bSeek(int64_t distance, SeekOrigin origin) {
    ClearError();
    return m_file.bSeek(distance, origin, m_position) || bFail(MessageId::FileSeekFailed);
}

int64_t IXStream::nSeekEnd() {
    return bSeek(0, SeekOrigin::End) ? m_position : -1;
}

int64_t IXStream::nGetSize() {
    const int64_t position = m_position;
    const int64_t size = nSeekEnd();
    return size >= 0 && bSeek(position) ? size : -1;
}

bool IXStream::bSetSize(int64_t position, SeekOrigin origin) {
    return origin != SeekOrigin::Current && bSeek(position, origin) &&
           (m_file.bSetEndHere() || bFail(MessageId::FileResizeFailed));
}

bool IXStream::bGrowBy(int64_t bytes) {
    return bytes > 0 && bSeek(bytes - 1, SeekOrigin::End) && bWrite("", 1);
}

bool IXStream::bPreallocate(int64_t size) {
    if (!bSetSize(size) || size == 0)
        return false;
    m_file.MarkValidData(size);
    return bWriteAt(size - 1, "", 1);
}

bool IXStream::bFlush() {
    ClearError();
    return m_file.bFlush() || bFail(MessageId::FileFlushFailed);
}

bool IXStream::bLock(int64_t offset, int64_t length) {
    ClearError();
    return bLockRaw(offset, length) || bFail(MessageId::FileLockFailed, offset, length);
}

bool IXStream::bUnlock(int64_t offset, int64_t length) {
    ClearError();
    return bUnlockRaw(offset, length) || bFail(MessageId::FileUnlockFailed, offset, length);
}

bool IXStream::bLockRaw(int64_t offset, int64_t length) {
    return m_file.bTryLock(offset, length);
}

bool IXStream::bUnlockRaw(int64_t offset, int64_t length) {
    return m_file.bUnlock(offset, length);
}

bool IXStream::bLockHeader(platform::LockKind kind) {
    return m_file.bWaitForLock(0, nHeaderLockLength(kind), kind) || bFail(MessageId::FileLockFailed, 0, 1);
}

void IXStream::UnlockHeader(platform::LockKind kind) {
    m_file.bUnlock(0, nHeaderLockLength(kind));
}

bool IXStream::bCopyTo(IXStream& target, int64_t size) {
    // Measured first, so that a file copied onto its own end does not grow for ever.
    if (size < 0) {
        const int64_t end = nGetSize();
        if (end < 0)
            return false;
        size = end - m_position;
    }
    const std::unique_ptr<char[]> block(new (std::nothrow) char[kCopyBlockSize]);
    if (!block)
        return false;
    for (int64_t left = size; left > 0; left -= kCopyBlockSize) {
        const auto wanted = static_cast<uint32_t>(std::min<int64_t>(left, kCopyBlockSize));
        uint32_t count = 0;
        if (!bRead(block.get(), wanted, &count) || !target.bWrite(block.get(), count))
            return false;
        if (count < wanted)
            break;
    }
    return true;
}

bool IXStream::bExtractToFile(TextView name, int64_t position, int64_t size) {
    IXStream target;
    if (!bSeek(position) ||
        !target.bOpen(name, {FileAccess::Write, FileShare::ReadWrite, FileDisposition::CreateAlways}))
        return false;
    if (bCopyTo(target, size))
        return true;
    target.Close();
    bDeleteFileQuiet(name);
    return false;
}

bool IXStream::bAppendFromFile(TextView name, int64_t position, int64_t size) {
    IXStream source;
    if (nSeekEnd() < 0 ||
        !source.bOpen(name, {FileAccess::Read, FileShare::ReadWrite, FileDisposition::OpenExisting}))
        return false;
    return source.bSeek(position) && source.bCopyTo(*this, size);
}

}  // namespace ov
