// The COM run time: making objects, the thread's error information, and class registration.
#pragma once

#include <cstdint>

#include "ov/ref.h"
#include "platform/automation.h"
#include "platform/com_types.h"

// Holds a position of a method table that nothing here calls. The callee pops the arguments, so the
// types that follow the position give their widths.
#define OV_COM_UNUSED(position, ...)                                      \
    virtual ::ov::com::HResult OV_STDCALL Unused##position(__VA_ARGS__) { \
        return ::ov::com::kNotImplemented;                                \
    }

namespace ov::com {

// Any argument as wide as a pointer or narrower.
using Word = uintptr_t;

// Late binding is never used, but its four positions come before those of every automation object.
struct IDispatch : IUnknown {
    static constexpr Guid kIid{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    OV_COM_UNUSED(3, Word)
    OV_COM_UNUSED(4, Word, Word, Word)
    OV_COM_UNUSED(5, Word, Word, Word, Word, Word)
    OV_COM_UNUSED(6, Word, Word, Word, Word, Word, Word, Word, Word)
};

struct IErrorInfo : IUnknown {
    static constexpr Guid kIid{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

    virtual HResult OV_STDCALL GetGUID(Guid* interfaceId) = 0;
    virtual HResult OV_STDCALL GetSource(BSTR* source) = 0;
    virtual HResult OV_STDCALL GetDescription(BSTR* description) = 0;
    virtual HResult OV_STDCALL GetHelpFile(BSTR* path) = 0;
    virtual HResult OV_STDCALL GetHelpContext(uint32_t* context) = 0;
};

// Tells whether the thread's error information belongs to a failure of the given interface.
struct ISupportErrorInfo : IUnknown {
    static constexpr Guid kIid{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

    virtual HResult OV_STDCALL InterfaceSupportsErrorInfo(const Guid& interfaceId) = 0;
};

struct IClassFactory : IUnknown {
    static constexpr Guid kIid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HResult OV_STDCALL CreateInstance(IUnknown* outer, const Guid& interfaceId, void** object) = 0;
    virtual HResult OV_STDCALL LockServer(int32_t lock) = 0;
};

inline constexpr HResult kClassNotRegistered = MakeHResult(0x80040154);

enum class ClassContext : uint32_t { InProcessServer = 0x1, All = 0x17 };

// Enters a single-threaded apartment. A thread that is in an apartment of either kind already can go
// on using COM, whatever this answers.
HResult CoInitialize();

HResult CoCreateInstance(const Guid& classId, ClassContext context, const Guid& interfaceId, void** object);

HResult OleRun(IUnknown* object);

// Takes the calling thread's error information, which leaves the thread with none. Null when it has none.
Ref<IErrorInfo> TakeErrorInfo();

// Replaces the calling thread's error information; null clears it.
void SetErrorInfo(IErrorInfo* info);

// Puts a factory in front of the installed class, until its cookie is revoked. On Windows this holds for
// the calling thread's apartment only; elsewhere for the whole process.
HResult CoRegisterClassObject(const Guid& classId, IClassFactory& factory, uint32_t& cookie);
HResult CoRevokeClassObject(uint32_t cookie);

template <class Interface>
HResult QueryInterface(IUnknown& object, Ref<Interface>& result) {
    return object.QueryInterface(Interface::kIid, reinterpret_cast<void**>(result.Out()));
}

// Makes an automation object and starts it. The result is null after a failure.
template <class Interface>
HResult CreateRunningObject(const Guid& classId, Ref<Interface>& result) {
    result.Reset();
    Ref<IUnknown> object;
    HResult code =
        CoCreateInstance(classId, ClassContext::All, IUnknown::kIid, reinterpret_cast<void**>(object.Out()));
    if (bSucceeded(code))
        code = OleRun(object.Get());
    return bFailed(code) ? code : QueryInterface(*object, result);
}

}  // namespace ov::com
