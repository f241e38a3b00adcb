/*
 * Offers libraries, symbols, the last error, sleeping, the C locale and the system version through
 * thin Win32 calls.
 */
#include "platform/process.h"

#include <clocale>
#include <string>

#include <windows.h>

namespace ov::platform {

LibraryHandle pLoadLibrary(const char* baseName) {
    return LoadLibraryA((std::string(baseName) + ".dll").c_str());
}

LibraryHandle pGetExecutable() {
    return GetModuleHandleW(nullptr);
}

void* pFindSymbol(LibraryHandle library, const char* name) {
    // A failed load can be passed straight in: a null library gives a null symbol.
    return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

uint32_t nGetLastError() {
    return GetLastError();
}

void SetLastErrorCode(uint32_t code) {
    SetLastError(code);
}

void SleepMilliseconds(uint32_t milliseconds) {
    Sleep(milliseconds);
}

bool bReplaceSleep(void (*)(uint32_t)) {
    // Refuses every replacement, so SleepMilliseconds keeps calling Sleep.
    return false;
}

void ResetCLocale() {
    std::setlocale(LC_ALL, "C");
}

SystemVersion GetSystemVersion() {
    // GetVersionExW fails unless the structure states its own size.
    OSVERSIONINFOW version{.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW)};
    if (!GetVersionExW(&version))
        return {};
    return {version.dwPlatformId == VER_PLATFORM_WIN32_NT, version.dwMajorVersion, version.dwMinorVersion};
}

}  // namespace ov::platform
