// What the process and the calling thread know: libraries, the last error, the C locale, the system's age.
#pragma once

#include <cstdint>

namespace ov::platform {

using LibraryHandle = void*;

// Loads the library whose name, without the system's prefix and extension, is given. Null when it cannot.
// It stays loaded until the process ends.
LibraryHandle pLoadLibrary(const char* baseName);
LibraryHandle pGetExecutable();

// The address of an export, or null.
void* pFindSymbol(LibraryHandle library, const char* name);

template <class Function>
Function* pFindFunction(LibraryHandle library, const char* name) {
    return reinterpret_cast<Function*>(pFindSymbol(library, name));
}

// The calling thread's last system error, as a Windows error code on both builds.
uint32_t nGetLastError();
void SetLastErrorCode(uint32_t code);

void SleepMilliseconds(uint32_t milliseconds);

// Makes the whole process call the function in place of sleeping; null sleeps again. False where the sleep
// is the system's own and cannot be replaced.
bool bReplaceSleep(void (*replacement)(uint32_t milliseconds));

// Puts the C run time back into the "C" locale.
void ResetCLocale();

struct SystemVersion {
    bool bIsNt;
    uint32_t nMajor;
    uint32_t nMinor;
};
SystemVersion GetSystemVersion();

}  // namespace ov::platform
