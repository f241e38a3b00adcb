// The error context, and the standard ways to record in one. They all answer false, so that a
// failure is one line:
//
//     return bReport(errors, ErrorId::UnknownKey, site, keyName);
//     return bReport({errors, connection, ErrorKind::NotSupported}, ErrorId::NotSupported, site,
//                    OnItem{file});
#pragma once

#include <new>
#include <type_traits>

#include "foundation/errors/make_error.h"
#include "foundation/ref_object.h"
#include "framework/services/host_counted.h"
#include "ov/error_context.h"

namespace ov {

class IConnection;

// The outcome of one operation: its first error, with the later ones nested in it. The module uses it
// under the module lock.
class CErrorContext final : public CHostDeleted<CErrorContext, IErrorContext>, public CRefObject {
public:
    const char16_t* pszGetMessage() override;
    uint32_t nGetErrorId() const override;
    ErrorKind nGetKind() const override { return m_kind; }
    const char16_t* pszGetTableName() const override;
    const char16_t* pszGetItemName() const override;
    CXError* pGetError() override { return &m_error; }
    ErrorLevel nGetLevel() const override { return m_error.nGetLevel(); }
    // Nearly every call of the host starts here, with nothing to clear: that much is told in line. The test
    // reads the fields themselves, since the host writes into the error through its table and its layout.
    [[gnu::always_inline]] void Reset() override {
        if (bHoldsAnything()) [[unlikely]]
            Clear();
    }

    bool bHasError() const { return nGetLevel() != ErrorLevel::None; }
    bool bHolds(ErrorId id) const { return m_error.nGetErrorId() == id; }

    // The first error sets the kind and receives the connection's facts; later ones are nested.
    void RecordError(ErrorKind kind, const CXError& error, IConnection* connection = nullptr);
    // Records a failed conversion between two value types from its result code.
    void SetErrorFromCodes(ResultCode code, ValueType sourceType, ValueType targetType, Site site,
                           IConnection* connection = nullptr, OnItem names = {});
    void CopyFrom(CErrorContext& other);

    // These act on the first error.
    void SetKind(ErrorKind kind) { m_kind = kind; }
    void SetLevel2() { m_error.SetLevel(ErrorLevel::Recoverable); }
    void AnnotateNames(OnItem names) { AnnotateError(m_error, names); }

    // These act on the last error: the newest nested one, else the first. It is never null.
    CXError* pGetLastError();
    template <class... Args>
    void InsertMessage(MessageId id, const Args&... args) {
        pGetLastError()->InsertMessage(id, args...);
    }
    template <class... Args>
    void AppendDebugMessage(MessageId id, const Args&... args) {
        pGetLastError()->AppendDebugMessage(id, args...);
    }
    void InsertDebugText(TextView text) { pGetLastError()->InsertDebugText(text); }
    void AppendDebugText(TextView text) { pGetLastError()->bAppendDebugText(text); }
    ErrorId nGetLastMessageId() { return pGetLastError()->nGetErrorId(); }
    const char16_t* pszGetLastSystemMessage() { return pGetLastError()->pszGetSystemMessage(); }
    int32_t nGetBaseCode() { return static_cast<int32_t>(pGetLastError()->nGetInfo(InfoField::BaseCode)); }
    int32_t nGetAdoCode() { return static_cast<int32_t>(pGetLastError()->nGetInfo(InfoField::AdoCode)); }

private:
    [[gnu::always_inline]] bool bHoldsAnything() const {
        const ErrorFields& held = m_error.fields;
        return m_kind != ErrorKind::None || bHasError() || held.messageIds.count != 0 ||
               held.info.count != 0 || held.debugInfo.chars;
    }
    void Clear();

    ErrorKind m_kind = ErrorKind::None;
    _CXErrorModule17 m_error;
    CWideString m_message;
};

// A context that the host hands back. It implements none of its own.
inline CErrorContext* pOwnContext(IErrorContext* errors) {
    return static_cast<CErrorContext*>(errors);
}

// Where an error goes. Without a context it is dropped.
struct ReportTo {
    ReportTo(CErrorContext* context, IConnection* sink = nullptr, ErrorKind errorKind = ErrorKind::General)
        : errors(context), connection(sink), kind(errorKind) {}

    CErrorContext* errors;
    IConnection* connection;
    ErrorKind kind;
};

bool bReport(ReportTo to, const CXError& error);
bool bReportOutOfMemory(ReportTo to);

// Takes what MakeError takes: an optional OnItem, then the arguments of the message.
template <class... Details>
bool bReport(ReportTo to, ErrorId id, Site site, const Details&... details) {
    return to.errors && bReport(to, MakeError(id, site, details...));
}

// The kind that a provider's failure has for the host: duplicate key, integrity, check or general.
ErrorKind eKindOfError(ErrorId id);

// Runs `step`, which answers a bool or nothing. A module error that it throws is recorded with the
// kind of its id, an exhausted heap as such, and the answer is then false.
template <class Step>
bool bCatchErrors(const ReportTo& to, Step&& step) {
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            return true;
        } else {
            return step();
        }
    } catch (const _CXErrorModule17& error) {
        return bReport({to.errors, to.connection, eKindOfError(error.nGetErrorId())}, error);
    } catch (const std::bad_alloc&) {
        // A step that is allowed to fail unrecorded is allowed a provider's refusal, not the module's
        // exhausted heap: that goes on to the host's edge.
        if (!to.errors)
            throw;
        return bReportOutOfMemory(to);
    }
}

}  // namespace ov
