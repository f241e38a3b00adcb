/*
 * Carries out file access through Win32 handles. A File keeps its handle as an integer from bOpen
 * until Close, and reading, writing, seeking and setting the end share that handle's file
 * position. A failed open or delete leaves its cause in the thread's last error, which the guard
 * around the error mode preserves. The path of an open file is put together from its name on the
 * volume and the letter of the fixed drive with the same serial number.
 */
#include "platform/file.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>

#include "platform/process.h"

namespace ov::platform {
namespace {

constexpr DWORD kPathLength = MAX_PATH;

// Keeps the system from asking the user to insert a disk or to find a file.
class CQuietErrors {
public:
    CQuietErrors() = default;
    CQuietErrors(const CQuietErrors&) = delete;
    CQuietErrors& operator=(const CQuietErrors&) = delete;
    ~CQuietErrors() {
        // Saved and put back around SetErrorMode, so that the guarded call's error still stands
        // once the guard is gone.
        const DWORD lastError = GetLastError();
        SetErrorMode(m_previous);
        SetLastError(lastError);
    }

private:
    UINT m_previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
};

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

const wchar_t* pszWide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

// The lock calls take 64-bit values in halves: 0x100000005 becomes 5 here and 1 in nHigh.
DWORD nLow(int64_t value) {
    return static_cast<DWORD>(value);
}

DWORD nHigh(int64_t value) {
    return static_cast<DWORD>(value >> 32);
}

// The path without its drive.
bool bGetPathOnVolume(HANDLE file, std::u16string& path) {
    const auto query = pFindFunction<decltype(NtQueryInformationFile)>(GetModuleHandleW(L"NTDLL.dll"),
                                                                       "NtQueryInformationFile");
    // Laid out as the system fills it: a length in bytes, then a name without terminator. A name
    // longer than kPathLength makes the query fail.
    struct {
        ULONG byteLength;
        char16_t name[kPathLength];
    } information{};
    IO_STATUS_BLOCK status{};
    if (!query || query(file, &status, &information, sizeof information, FileNameInformation) < 0)
        return false;
    path.assign(information.name, std::min<size_t>(information.byteLength / sizeof(char16_t), kPathLength));
    return true;
}

// The letter of the fixed drive with this serial number, or 0.
char16_t nFindFixedDrive(DWORD serialNumber) {
    const CQuietErrors quiet;
    const DWORD present = GetLogicalDrives();
    // A letter's bit is its distance from A, so D is bit 3. Only drives that are present and fixed
    // get asked for their volume.
    for (wchar_t letter = L'C'; letter <= L'Z'; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', 0};
        DWORD found = 0;
        if ((present >> (letter - L'A') & 1) && GetDriveTypeW(root) == DRIVE_FIXED &&
            GetVolumeInformationW(root, nullptr, 0, &found, nullptr, nullptr, nullptr, 0) &&
            found == serialNumber)
            return letter;
    }
    return 0;
}

}  // namespace

bool File::bOpen(const char16_t* path, const FileMode& mode) {
    const CQuietErrors quiet;
    // The mode's values reach CreateFileW unchanged, so they must be the system's own. A handle
    // still held would be overwritten: close it first.
    m_handle = reinterpret_cast<intptr_t>(
        CreateFileW(pszWide(path), static_cast<DWORD>(mode.access), static_cast<DWORD>(mode.share), nullptr,
                    static_cast<DWORD>(mode.disposition), mode.flags, nullptr));
    return bIsOpen();
}

void File::Close() {
    // m_handle is reset before the handle is closed, so a second Close does nothing.
    if (bIsOpen())
        CloseHandle(AsHandle(std::exchange(m_handle, kClosed)));
}

bool File::bRead(void* buffer, uint32_t size, uint32_t& read) {
    // Some network drives interrupt a read and let it be continued.
    for (read = 0;;) {
        DWORD count = 0;
        const bool done =
            ReadFile(AsHandle(m_handle), static_cast<char*>(buffer) + read, size - read, &count, nullptr);
        // After 1000 of 4096 bytes, the next round asks for 3096 at buffer + 1000. At the end of
        // the file the result is true with read below size.
        read += count;
        const bool pending = GetLastError() == ERROR_IO_PENDING || GetLastError() == ERROR_SIGNAL_PENDING;
        if (done || !pending || read == size)
            return done;
    }
}

bool File::bWrite(const void* buffer, uint32_t size, uint32_t& written) {
    DWORD count = 0;
    const bool done = WriteFile(AsHandle(m_handle), buffer, size, &count, nullptr);
    written = count;
    return done;
}

bool File::bSeek(int64_t distance, SeekOrigin origin, int64_t& position) {
    LARGE_INTEGER reached{};
    if (!SetFilePointerEx(AsHandle(m_handle), LARGE_INTEGER{.QuadPart = distance}, &reached,
                          static_cast<DWORD>(origin)))
        return false;
    position = reached.QuadPart;
    return true;
}

bool File::bSetEndHere() {
    // The file is made to end at the current position, so bSeek comes first.
    return SetEndOfFile(AsHandle(m_handle));
}

bool File::bFlush() {
    return FlushFileBuffers(AsHandle(m_handle));
}

void File::MarkValidData(int64_t size) {
    SetFileValidData(AsHandle(m_handle), size);
}

bool File::bTryLock(int64_t offset, int64_t length) {
    return LockFile(AsHandle(m_handle), nLow(offset), nHigh(offset), nLow(length), nHigh(length));
}

bool File::bWaitForLock(int64_t offset, int64_t length, LockKind kind) {
    // The range's start is passed in here. With no flag to fail immediately, the call waits, where
    // bTryLock returns at once.
    OVERLAPPED place{};
    place.Offset = nLow(offset);
    place.OffsetHigh = nHigh(offset);
    const DWORD flags = kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    return LockFileEx(AsHandle(m_handle), flags, 0, nLow(length), nHigh(length), &place);
}

bool File::bUnlock(int64_t offset, int64_t length) {
    return UnlockFile(AsHandle(m_handle), nLow(offset), nHigh(offset), nLow(length), nHigh(length));
}

bool File::bGetLocalPath(std::u16string& path) const {
    std::u16string onVolume;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!bGetPathOnVolume(AsHandle(m_handle), onVolume) ||
        !GetFileInformationByHandle(AsHandle(m_handle), &information))
        return false;
    // With drive D, \data\a.dat becomes D:\data\a.dat; without a match path stays unchanged.
    const char16_t drive = nFindFixedDrive(information.dwVolumeSerialNumber);
    if (drive != 0)
        path = std::u16string{drive, u':'} + onVolume;
    return drive != 0;
}

bool bDeleteFile(const char16_t* path) {
    const CQuietErrors quiet;
    return DeleteFileW(pszWide(path));
}

std::u16string FullPath(const char16_t* path) {
    std::u16string full;
    // A buffer that is too small is answered with the size needed, its terminator included.
    for (DWORD length = kPathLength; length > full.size();) {
        full.resize(length);
        // A result below the buffer's size is the path's length, or 0 on failure, and ends the
        // loop. An answer of 300 to a buffer of 260 brings another round.
        length = GetFullPathNameW(pszWide(path), length, reinterpret_cast<wchar_t*>(full.data()), nullptr);
        if (length < full.size())
            full.resize(length);
    }
    return full;
}

}  // namespace ov::platform
