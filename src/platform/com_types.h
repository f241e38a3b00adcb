// The ground words of COM. Declared here so that no header of the module needs windows.h.
#pragma once

#include <cstdint>

#include "ov/abi.h"

namespace ov::com {

using HResult = int32_t;

// The failure codes have the top bit set and do not fit a positive int32_t, so the cast is
// explicit: 0x80004005 becomes -2147467259.
constexpr HResult MakeHResult(uint32_t bits) {
    return static_cast<HResult>(bits);
}

inline constexpr HResult kOk = 0;
// A success code despite its name: bSucceeded(kFalse) is true, so a caller who cares must compare
// with it.
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNotImplemented = MakeHResult(0x80004001);
inline constexpr HResult kNoInterface = MakeHResult(0x80004002);
inline constexpr HResult kNullPointer = MakeHResult(0x80004003);
inline constexpr HResult kFail = MakeHResult(0x80004005);
inline constexpr HResult kUnexpected = MakeHResult(0x8000FFFF);
inline constexpr HResult kChangedMode = MakeHResult(0x80010106);
inline constexpr HResult kOutOfMemory = MakeHResult(0x8007000E);
inline constexpr HResult kInvalidArgument = MakeHResult(0x80070057);

// The top bit is the sign, so a comparison with zero is enough.
constexpr bool bFailed(HResult result) {
    return result < 0;
}

constexpr bool bSucceeded(HResult result) {
    return result >= 0;
}

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
// Ids cross the binary interface by address, so the layout must be 4 + 2 + 2 + 8 bytes without
// padding.
static_assert(sizeof(Guid) == 16);

// Every interface names its own id `kIid`.
class IUnknown {
public:
    static constexpr Guid kIid{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    // On success the object handed out carries a reference that the caller must release.
    virtual HResult OV_STDCALL QueryInterface(const Guid& iid, void** object) = 0;
    virtual uint32_t OV_STDCALL AddRef() = 0;
    virtual uint32_t OV_STDCALL Release() = 0;

protected:
    // Protected, so that nobody deletes through an interface pointer instead of calling Release,
    // and not virtual, since that would add entries to the method table.
    ~IUnknown() = default;
};

}  // namespace ov::com
