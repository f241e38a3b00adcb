#include "platform/com.h"

#include <windows.h>

#include <ole2.h>

namespace ov::com {
namespace {

const GUID& Native(const Guid& id) {
    return reinterpret_cast<const GUID&>(id);
}

}  // namespace

HResult CoInitialize() {
    return ::CoInitialize(nullptr);
}

HResult CoCreateInstance(const Guid& classId, ClassContext context, const Guid& interfaceId, void** object) {
    return ::CoCreateInstance(Native(classId), nullptr, static_cast<DWORD>(context), Native(interfaceId),
                              object);
}

HResult OleRun(IUnknown* object) {
    return ::OleRun(reinterpret_cast<::IUnknown*>(object));
}

Ref<IErrorInfo> TakeErrorInfo() {
    ::IErrorInfo* info = nullptr;
    if (::GetErrorInfo(0, &info) != S_OK)
        return nullptr;
    return Ref<IErrorInfo>::Adopt(reinterpret_cast<IErrorInfo*>(info));
}

void SetErrorInfo(IErrorInfo* info) {
    ::SetErrorInfo(0, reinterpret_cast<::IErrorInfo*>(info));
}

HResult CoRegisterClassObject(const Guid& classId, IClassFactory& factory, uint32_t& cookie) {
    DWORD registration = 0;
    const HResult result = ::CoRegisterClassObject(Native(classId), reinterpret_cast<::IUnknown*>(&factory),
                                                   CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration);
    cookie = registration;
    return result;
}

HResult CoRevokeClassObject(uint32_t cookie) {
    return ::CoRevokeClassObject(cookie);
}

}  // namespace ov::com
