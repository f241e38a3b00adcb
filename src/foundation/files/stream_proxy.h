#pragma once

#include "foundation/files/stream.h"
#include "ov/ref.h"

namespace ov {

// Holds a file stream for the length of one file operation: makes it at the first open and lets it
// go, which closes the file, at the end. The stream's other operations are reached through `->`,
// which needs an earlier bOpen, even a failed one.
//     CStreamProxy file;
//     if (!file.bOpen(path, {FileAccess::Read, FileShare::None, FileDisposition::OpenExisting}))
//         return bFail(file.pGetError()->pszGetSystemMessage());
//     return file->bRead(buffer, size, &got);
class CStreamProxy {
public:
    bool bOpen(TextView name, const FileMode& mode, bool* created = nullptr);
    void Close();
    void SetStream(IXStream* stream) { m_stream = Ref<IXStream>(stream); }
    void ReleaseStream() { m_stream.Reset(); }

    IXStream* operator->() const { return m_stream.Get(); }

    // These also work before the first open.
    bool bIsOpen() const { return m_stream && m_stream->bIsOpen(); }
    const char16_t* pszGetName() const { return m_stream ? m_stream->pszGetName() : nullptr; }
    FileAccess nGetAccess() const { return m_stream ? m_stream->nGetAccess() : FileAccess::None; }
    CXError* pGetError() const { return m_stream ? m_stream->pGetError() : nullptr; }
    bool bCopyTo(CStreamProxy& target, int64_t size);

private:
    Ref<IXStream> m_stream;
};

}  // namespace ov
