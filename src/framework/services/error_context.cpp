/*
 * Holds the first error of an operation with its kind and nests later ones under it. The reporting
 * helpers feed RecordError and answer false, while the message, id and name getters read the
 * result back. Those getters and Clear are function try blocks that pass any exception to
 * FailAtEdge instead of letting it out. m_kind decides whether the next error is first or nested,
 * so it must be reset together with m_error.
 */
#include "framework/services/error_context.h"

#include "framework/ports/connection.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"

namespace ov {

const char16_t* CErrorContext::pszGetMessage() try {
    const ModuleLock lock;
    // The text is rendered anew into m_message on each call, so a pointer from an earlier call
    // must not be used after this.
    m_message.Empty();
    if (m_kind == ErrorKind::None && !bHasError())
        return u"";
    try {
        m_error.GetText(m_message, ErrorSection::kAll | ErrorSection::kSkipEmpty);
    } catch (const std::bad_alloc&) {
        // With no memory for the full text, the error's own user message is returned instead of a
        // rendered one.
        return m_error.pszGetUserMessage();
    }
    return m_message.pszGetText();
} catch (...) {
    FailAtEdge(nullptr);
    return u"";
}

uint32_t CErrorContext::nGetErrorId() const try {
    return bHasError() ? static_cast<uint32_t>(m_error.nGetErrorId()) : 0;
} catch (...) {
    return FailAtEdge(nullptr);
}

const char16_t* CErrorContext::pszGetTableName() const try {
    return m_error.pszGetInfo(InfoField::LogicalTableName);
} catch (...) {
    return FailAtEdge(nullptr);
}

const char16_t* CErrorContext::pszGetItemName() const try {
    return m_error.pszGetInfo(InfoField::ItemName);
} catch (...) {
    return FailAtEdge(nullptr);
}

void CErrorContext::Clear() try {
    m_error.Reset();
    m_kind = ErrorKind::None;
    // The rendered message stays: any thread's call resets the driver's context, while another may be
    // reading.
} catch (...) {
    FailAtEdge(nullptr);
}

void CErrorContext::RecordError(ErrorKind kind, const CXError& error, IConnection* connection) {
    // The kind marks the context as taken, so callers must pass one other than None; after a None
    // the next error would overwrite this one instead of nesting.
    if (m_kind != ErrorKind::None)
        return m_error.AddNestedCopy(error);
    m_kind = kind;
    m_error.Assign(error);
    if (!connection)
        return;
    try {
        // The facts go into the stored copy, after Assign, and the caller's error stays unchanged.
        connection->AddInfoToError(m_error);
    } catch (const std::bad_alloc&) {
        return;  // the error stands without the connection's facts
    }
}

void CErrorContext::SetErrorFromCodes(ResultCode code, ValueType sourceType, ValueType targetType, Site site,
                                      IConnection* connection, OnItem names) {
    _CXErrorModule17 error;
    error.SetFromResultCode(code, sourceType, targetType);
    // A failure whose code has no error of its own must not read as "no error".
    if (error.nGetLevel() == ErrorLevel::None)
        error.SetError(ErrorId::ConversionFailed, sourceType, targetType);
    // Names and location must be in place before RecordError, which takes a copy of the error.
    AnnotateError(error, names);
    AppendLocationStamp(error, site);
    RecordError(ErrorKind::General, error, connection);
}

void CErrorContext::CopyFrom(CErrorContext& other) {
    // Replaces what was here without nesting it; the rendered message is not copied.
    m_kind = other.m_kind;
    m_error.Assign(other.m_error);
}

CXError* CErrorContext::pGetLastError() {
    // With three nested errors this asks for index 2; a null answer falls back to the first error.
    CXError* newest = m_error.pGetNested(m_error.nGetNestedCount() - 1);
    return newest ? newest : &m_error;
}

bool bReport(ReportTo to, const CXError& error) {
    if (to.errors)
        to.errors->RecordError(to.kind, error, to.connection);
    return false;
}

bool bReportOutOfMemory(ReportTo to) {
    _CXErrorModule17 error;
    error.SetOutOfMemory();
    return bReport(to, error);
}

// The default also covers unlisted ids, so the answer is never None and RecordError can rely on it
// to mark the context as taken.
ErrorKind eKindOfError(ErrorId id) {
    switch (id) {
        case ErrorId::DuplicateKey: return ErrorKind::DuplicateKey;
        case ErrorId::IntegrityViolation:
        case ErrorId::UpdateViolatesIntegrity:
        case ErrorId::DeleteViolatesIntegrity:
        case ErrorId::AddViolatesIntegrity: return ErrorKind::IntegrityViolation;
        case ErrorId::CheckViolation: return ErrorKind::CheckViolation;
        default: return ErrorKind::General;
    }
}

}  // namespace ov
