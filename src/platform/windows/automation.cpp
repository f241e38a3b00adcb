#include "platform/automation_api.h"

#include <windows.h>

#include <oleauto.h>

namespace ov::com {
namespace {

// The user's own, which is what locale 0 means to these functions.
constexpr LCID kLocale = 0;

// Our layouts are the system's. Its functions take no pointers to const, even where they only read.
template <class System, class Ours>
System* pAs(const Ours* ours) {
    static_assert(sizeof(System) == sizeof(Ours));
    return reinterpret_cast<System*>(const_cast<Ours*>(ours));
}

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
    return reinterpret_cast<BSTR>(::SysAllocStringLen(pAs<OLECHAR>(text), length));
}

void SysFreeString(BSTR text) {
    ::SysFreeString(pAs<OLECHAR>(text));
}

uint32_t SysStringLen(BSTR text) {
    return ::SysStringLen(pAs<OLECHAR>(text));
}

SAFEARRAY* SafeArrayCreateVector(VarType elementType, int32_t lowerBound, uint32_t count) {
    // Unlike the system's vectors, an array made this way keeps its data in a block that can be resized.
    ::SAFEARRAYBOUND bound{count, lowerBound};
    return reinterpret_cast<SAFEARRAY*>(::SafeArrayCreate(static_cast<VARTYPE>(elementType), 1, &bound));
}

HResult SafeArrayDestroy(SAFEARRAY* array) {
    return ::SafeArrayDestroy(pAs<::SAFEARRAY>(array));
}

HResult SafeArrayAccessData(SAFEARRAY* array, void** data) {
    return ::SafeArrayAccessData(pAs<::SAFEARRAY>(array), data);
}

HResult SafeArrayUnaccessData(SAFEARRAY* array) {
    return ::SafeArrayUnaccessData(pAs<::SAFEARRAY>(array));
}

HResult SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound) {
    return ::SafeArrayRedim(pAs<::SAFEARRAY>(array), pAs<::SAFEARRAYBOUND>(bound));
}

HResult VariantClear(VARIANT* variant) {
    return ::VariantClear(pAs<::VARIANT>(variant));
}

HResult VariantCopy(VARIANT* target, const VARIANT* source) {
    return ::VariantCopy(pAs<::VARIANT>(target), pAs<::VARIANT>(source));
}

HResult VariantChangeType(VARIANT* target, const VARIANT* source, VarType type) {
    return ::VariantChangeType(pAs<::VARIANT>(target), pAs<::VARIANT>(source), 0, static_cast<VARTYPE>(type));
}

HResult VarDecFromStr(const char16_t* text, DECIMAL* decimal) {
    return ::VarDecFromStr(pAs<OLECHAR>(text), kLocale, 0, pAs<::DECIMAL>(decimal));
}

HResult VarBstrFromDec(const DECIMAL* decimal, BSTR* text) {
    return ::VarBstrFromDec(pAs<::DECIMAL>(decimal), kLocale, 0, pAs<::BSTR>(text));
}

bool SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date) {
    return ::SystemTimeToVariantTime(pAs<::SYSTEMTIME>(time), date) != 0;
}

bool VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) {
    return ::VariantTimeToSystemTime(date, pAs<::SYSTEMTIME>(time)) != 0;
}

}  // namespace ov::com
