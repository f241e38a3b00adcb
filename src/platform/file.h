#pragma once

// Files, with the sharing and locking rules of Windows on both builds. A failure leaves its Windows
// code as the thread's last error, and never shows a message box.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_modes.h"

namespace ov::platform {

enum class LockKind { Shared, Exclusive };

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { Close(); }

    bool bOpen(const char16_t* path, const FileMode& mode);  // the file must be closed
    void Close();
    bool bIsOpen() const { return m_handle != kClosed; }
    intptr_t nGetHandle() const { return m_handle; }

    // Reading at the end of the file succeeds with a count of 0.
    bool bRead(void* buffer, uint32_t size, uint32_t& read);
    bool bWrite(const void* buffer, uint32_t size, uint32_t& written);
    bool bSeek(int64_t distance, SeekOrigin origin, int64_t& position);
    bool bSetEndHere();
    bool bFlush();
    // Spares the system from zeroing the first bytes. It takes a privilege, so it may do nothing.
    void MarkValidData(int64_t size);

    bool bTryLock(int64_t offset, int64_t length);  // exclusive
    bool bWaitForLock(int64_t offset, int64_t length, LockKind kind);
    bool bUnlock(int64_t offset, int64_t length);  // exactly a range that was locked

    // The path that the file has now; false unless it is on a fixed local drive.
    bool bGetLocalPath(std::u16string& path) const;

private:
    static constexpr intptr_t kClosed = -1;
    intptr_t m_handle = kClosed;
    // Only Linux needs these remembered: the access asked for, and each lock's offset and length.
    FileAccess m_access = FileAccess::None;
    std::vector<std::pair<int64_t, int64_t>> m_locks;
};

bool bDeleteFile(const char16_t* path);

// Made from the text and the current directory alone; empty on failure.
std::u16string FullPath(const char16_t* path);

}  // namespace ov::platform
