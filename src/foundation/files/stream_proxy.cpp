#include "foundation/files/stream_proxy.h"

namespace ov {

bool CStreamProxy::bOpen(TextView name, const FileMode& mode, bool* created) {
    if (!m_stream)
        m_stream = MakeRef<IXStream>();
    return m_stream->bOpen(name, mode, created);
}

void CStreamProxy::Close() {
    if (m_stream)
        m_stream->Close();
}

bool CStreamProxy::bCopyTo(CStreamProxy& target, int64_t size) {
    return m_stream && target.m_stream && m_stream->bCopyTo(*target.m_stream, size);
}

}  // namespace ov
