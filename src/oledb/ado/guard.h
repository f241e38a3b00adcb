// The one path that every ADO and ADOX call takes. A failure comes out of it as a module error with the
// provider's own texts; bCatchErrors ("framework/services/error_context.h") then records it with its kind.
//     return Guard(Where(7), [&] { return Get(m_table, &adox::Table::get_Name); }, ErrorId::..., name);
#pragma once

#include "foundation/errors/make_error.h"
#include "oledb/ado/ado_connection.h"
#include "oledb/ado/com_call.h"
#include "platform/process.h"

namespace ov {

class CAdoRecordset;
class CColumnInfo;

// Where a call is made, and what its errors are about. It is built for every call, so it only borrows.
struct AdoSite {
    CAdoConnection* connection;  // may be null
    Site site;
    OnItem names = {};
    const CAdoRecordset* recordset = nullptr;  // its cursor settings are added to the error
    CColumnInfo* column = nullptr;             // its name is the item's, and is read only after a failure
    bool resetsLocale = true;

    AdoSite WithoutLocaleReset() const {
        AdoSite copy = *this;
        copy.resetsLocale = false;
        return copy;
    }
};

// Some providers change the C locale of the whole process, which would change how the host reads numbers.
inline void ResetLocaleFor(const CAdoConnection* connection) {
    if (connection && connection->bNeedsLocaleReset()) [[unlikely]]
        platform::ResetCLocale();
}

// The error `id`, with the provider's account of the failure. When that says the link to the database has
// broken, the open connection is marked lost.
_CXErrorModule17 MakeAdoErrorV(const AdoSite& where, const ComError& failure, ErrorId id, MessageArgs args);

template <class... Args>
_CXErrorModule17 MakeAdoError(const AdoSite& where, const ComError& failure, ErrorId id,
                              const Args&... args) {
    return MakeAdoErrorV(where, failure, id, {FormatArg(args)...});
}

// The error `id` for a failure of COM itself: the system's text, and a note on the components installed.
_CXErrorModule17 MakeSystemErrorV(const AdoSite& where, com::HResult code, ErrorId id, MessageArgs args);

template <class... Args>
_CXErrorModule17 MakeSystemError(const AdoSite& where, com::HResult code, ErrorId id, const Args&... args) {
    return MakeSystemErrorV(where, code, id, {FormatArg(args)...});
}

// A provider that threw is in no known state: its connection is marked lost and is not closed again.
[[noreturn]] void ThrowProviderException(const AdoSite& where);
// The error that a lost connection answers: it names the provider, and asks for a new connection.
_CXErrorModule17 MakeLostConnectionError(const AdoSite& where);
[[noreturn]] void ThrowLostConnectionError(const AdoSite& where);

// Runs `calls` and answers their result. After a ComError, `onFailure` is given it and must throw, or answer
// a result in their place. Module errors pass unchanged. On a lost connection nothing runs: the
// lost-connection error is thrown.
template <class Calls, class OnFailure>
auto GuardOr(const AdoSite& where, Calls&& calls, OnFailure&& onFailure) -> decltype(calls()) {
    if (where.connection && where.connection->bIsLost()) [[unlikely]]
        ThrowLostConnectionError(where);
    struct LocaleReset {
        const CAdoConnection* connection;
        ~LocaleReset() { ResetLocaleFor(connection); }
    } const reset{where.resetsLocale ? where.connection : nullptr};

    try {
        return calls();
    } catch (const ComError& failure) {
        return onFailure(failure);
    } catch (const _CXErrorModule17&) {
        throw;
    } catch (...) {
        ThrowProviderException(where);
    }
}

// Throws the error that `describe` makes of the ComError.
template <class Calls, class Describe>
auto GuardWith(const AdoSite& where, Calls&& calls, Describe&& describe) -> decltype(calls()) {
    return GuardOr(where, calls,
                   [&](const ComError& failure) -> decltype(calls()) { throw describe(failure); });
}

// Throws the error `id`. Its arguments are evaluated before the call: for costly ones use GuardWith.
template <class Calls, class... Args>
auto Guard(const AdoSite& where, Calls&& calls, ErrorId id, const Args&... args) -> decltype(calls()) {
    return GuardWith(where, calls,
                     [&](const ComError& failure) { return MakeAdoError(where, failure, id, args...); });
}

// Lets `amend` add to a module error that `step` throws.
template <class Step, class Amend>
auto AmendErrors(Step&& step, Amend&& amend) -> decltype(step()) {
    try {
        return step();
    } catch (_CXErrorModule17& error) {
        amend(error);
        throw;
    }
}

// For clean-up, and for questions that have a safe answer: false when `step` throws anything at all.
template <class Step>
bool bTryQuietly(Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

// Makes an ADO or ADOX object, or throws the error `id`.
template <class Interface, class... Args>
Ref<Interface> pCreateObject(const AdoSite& where, const com::Guid& classId, ErrorId id,
                             const Args&... args) {
    Ref<Interface> object;
    GuardWith(
        where, [&] { CheckResult(com::CreateRunningObject(classId, object)); },
        [&](const ComError& failure) { return MakeSystemError(where, failure.code, id, args...); });
    return object;
}

// The failing result code that a guarded call left in its error; 0 when there is none.
inline com::HResult nGetAdoCode(const CXError& error) {
    return static_cast<com::HResult>(error.nGetInfo(InfoField::AdoCode));
}

}  // namespace ov
