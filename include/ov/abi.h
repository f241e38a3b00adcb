// The few words in which the binary interface between host and module is written.
//
// Exports are cdecl and methods are thiscall, which is what both compilers choose by themselves.
#pragma once

#include <cstdint>

#ifdef _WIN32
#define OV_EXPORT extern "C" __declspec(dllexport)
#define OV_STDCALL __stdcall
#else
#define OV_EXPORT extern "C" __attribute__((visibility("default")))
#define OV_STDCALL
#endif

namespace ov {

// A truth value that crosses the interface: 0 is false or failure, anything else true or success.
using Flag = int32_t;

// Shared layouts are asserted where they matter: `static_assert(!kIs32Bit || sizeof(T) == 16)`.
inline constexpr bool kIs32Bit = sizeof(void*) == 4;

}  // namespace ov
