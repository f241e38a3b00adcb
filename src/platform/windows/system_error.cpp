/*
 * Fetches the system's message for an error code and leaves the thread's last error as it was.
 */
#include "platform/system_error.h"

#include <windows.h>

#include <memory>

namespace ov::platform {

std::u16string SystemErrorText(uint32_t code) {
    const DWORD lastError = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The system allocated the text, so LocalFree must release it. On failure it is null with
    // length 0.
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(text, &LocalFree);
    SetLastError(lastError);
    return {text, text + length};
}

}  // namespace ov::platform
