#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/errors/error.h"
#include "platform/file.h"

namespace ov {

enum class LineEnd { Any, CrLfOnly };

// One open file. Nothing throws on a system failure: the operation answers false, -1 or null, and
// the stream's error says why. Apart from its count, a stream belongs to one thread.
class IXStream final : public COVUnknown {
public:
    // Closes the file that is open first. An empty name stands for the last one.
    bool bOpen(TextView name, const FileMode& mode, bool* created = nullptr);
    bool bReopen(const FileMode& mode) { return bOpen({}, mode); }
    void Close();

    bool bIsOpen() const { return m_file.bIsOpen(); }
    FileAccess nGetAccess() const { return m_access; }
    int64_t nGetPosition() const { return m_position; }
    CXError* pGetError() { return &m_error; }
    const char16_t* pszGetName() const { return m_name.c_str(); }  // the full path
    // Errors name this text in place of the path, until the file is closed or the text emptied.
    void SetAuxText(TextView text) { m_auxText = text; }
    const char16_t* pszGetReportName() const { return m_auxText.empty() ? pszGetName() : m_auxText.c_str(); }
    // The file's present path on a fixed local drive, as the system knows it.
    bool bGetNameFromHandle(CWideString& name) const;

    // Without `read`, anything short of `size` bytes is a failure.
    bool bRead(void* buffer, uint32_t size, uint32_t* read = nullptr);
    bool bWrite(const void* buffer, uint32_t size, uint32_t* written = nullptr);
    bool bReadAt(int64_t position, void* buffer, uint32_t size, uint32_t* read = nullptr);
    bool bWriteAt(int64_t position, const void* buffer, uint32_t size, uint32_t* written = nullptr);
    bool bSeek(int64_t distance, SeekOrigin origin = SeekOrigin::Begin);
    int64_t nSeekEnd();
    int64_t nGetSize();
    bool bSetSize(int64_t position, SeekOrigin origin = SeekOrigin::Begin);  // from the start or the end
    bool bGrowBy(int64_t bytes);
    bool bPreallocate(int64_t size);
    bool bFlush();

    // Byte-range locks against other handles. The raw forms report nothing.
    bool bLock(int64_t offset, int64_t length);
    bool bUnlock(int64_t offset, int64_t length);
    bool bLockRaw(int64_t offset, int64_t length);
    bool bUnlockRaw(int64_t offset, int64_t length);
    bool bLockHeader(platform::LockKind kind);  // waits until the lock is granted
    void UnlockHeader(platform::LockKind kind);

    // Formatted text, cut to 1024 characters, in UTF-16 or in code page 1252.
    template <class... Args>
    bool bWriteFormatW(TextView format, const Args&... args) {
        return bWriteTextW(Format(format, args...));
    }
    template <class... Args>
    bool bWriteFormatA(TextView format, const Args&... args) {
        return bWriteTextA(Format(format, args...));
    }

    // One line, terminated and without its line end; false at the end of the file. A line that does
    // not fit comes in pieces, all but the last marked `truncated`.
    bool bReadLineW(std::span<char16_t> line, bool& truncated, LineEnd end = LineEnd::Any);
    bool bReadLineA(std::span<char> line, bool& truncated, LineEnd end = LineEnd::Any);
    // One UTF-16 line of any length, in `line` when it fits and else in `overflow`; null at the end
    // of the file. It reads ahead, and goes on from what it has read even after a seek or a write.
    const char16_t* pszReadLine(std::span<char16_t> line, CWideString& overflow, TextView separator = {});

    // Copies stop without failure at the end of the source; a negative size means "up to there".
    bool bCopyTo(IXStream& target, int64_t size);
    bool bExtractToFile(TextView name, int64_t position, int64_t size);
    bool bAppendFromFile(TextView name, int64_t position, int64_t size);

    void* pDestroy(uint32_t flags) override;

private:
    bool bWriteTextW(TextView text);
    bool bWriteTextA(TextView text);
    bool bRefillLines(bool& atEnd);
    bool bOpenHandle(const FileMode& mode, bool& created);
    void ClearError() { m_error.SetLevel(ErrorLevel::None); }
    bool bFail(MessageId message, int64_t offset = 0, int64_t length = 0);

    _CXErrorModule17 m_error;
    platform::File m_file;
    std::u16string m_name;
    std::u16string m_auxText;
    FileAccess m_access = FileAccess::None;
    int64_t m_position = 0;
    std::u16string m_lines;  // read ahead by pszReadLine
    size_t m_lineCursor = 0;
};

// A full path in the form that Windows needs to open it when it is long.
std::u16string WithLongPathPrefix(TextView fullPath);

// Deletes a file without any message box or report, and keeps the system's last error.
bool bDeleteFileQuiet(TextView name);

}  // namespace ov
