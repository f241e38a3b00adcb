// Whole files as values, which is how memos are loaded and saved.

#include "foundation/files/stream_proxy.h"
#include "foundation/text/ref_string.h"
#include "framework/record/value_holder.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

constexpr Site kFileSite{SourceFile::MemoFile, 0};

// Gives false whether or not there is a context to record in, so callers can return it directly.
// The system message is optional, as the stream may have no error to show.
bool bReportFileFailure(const CStreamProxy& file, TextView path, CErrorContext* errors) {
    const CXError* error = file.pGetError();
    return bReport(errors, ErrorId::CannotOpenFile, kFileSite, path,
                   TextView(error ? error->pszGetSystemMessage() : nullptr));
}

// Ends early when the file has shrunk meanwhile.
bool bReadInto(CStreamProxy& file, CRefString& bytes) {
    auto* data = static_cast<char*>(bytes.pGetData());
    const auto size = static_cast<uint32_t>(bytes.nByteLength());
    // The 1 in got only lets the loop start; a read of 0 bytes ends it. For 10 bytes read as 6 and
    // 4, total goes 6, 10 and the loop stops without another read.
    uint32_t total = 0;
    for (uint32_t got = 1; got > 0 && total < size; total += got) {
        if (!file->bRead(data + total, size - total, &got))
            return false;
    }
    std::memset(data + total, 0, sizeof(char16_t));  // Every block has room for a terminator.
    // Cuts the string to what was really read, so a file that shrank leaves no unread tail in the
    // value.
    return bSucceeded(bytes.nSetSize(total));
}

}  // namespace

bool LoadFileIntoValue(CTypedValue& value, TextView path, FileContent content, CErrorContext* errors) {
    CStreamProxy file;
    if (!file.bOpen(path, {FileAccess::Read, FileShare::ReadWrite, FileDisposition::OpenExisting}))
        return bReportFileFailure(file, path, errors);
    const int64_t size = file->nGetSize();
    if (size < 0)
        return bReportFileFailure(file, path, errors);

    CRefString bytes;
    if (size > 0) {
        // The limit is compared in 64 bits, before the size is narrowed for the allocation.
        if (size > int64_t{CRefString::kMaxSize} || bFailed(bytes.nSetSize(static_cast<size_t>(size))))
            return bReportOutOfMemory(errors);
        if (!bReadInto(file, bytes))
            return bReportFileFailure(file, path, errors);
    }
    // The value is first touched here, so a failed open or read leaves its old content. An empty
    // file arrives with bytes still empty.
    if (content == FileContent::Binary)
        value.SetBinary(bytes);
    else
        value.SetAnsiBuffer(bytes);
    return true;
}

bool SaveValueToFile(const CTypedValue& value, TextView path, CErrorContext* errors) {
    // Asked first, so that a value without data does not cost the old file.
    const void* data = nullptr;
    if (value.Object().nGetData(data) != ResultCode::Ok)
        return false;
    const auto size = static_cast<uint32_t>(value.nGetDataSize());

    CStreamProxy file;
    uint32_t written = 0;
    // CreateAlways empties an existing file on opening, so a failed write does not bring the old
    // content back. A size of 0 skips the write and passes as 0 == 0, while a short write counts
    // as a failure.
    const bool saved =
        file.bOpen(path, {FileAccess::ReadWrite, FileShare::Read, FileDisposition::CreateAlways}) &&
        (size == 0 || file->bWrite(data, size, &written)) && written == size;
    return saved || bReportFileFailure(file, path, errors);
}

}  // namespace ov
