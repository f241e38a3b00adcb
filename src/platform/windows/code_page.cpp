#include "platform/code_page.h"

#include <algorithm>
#include <climits>

#include <windows.h>

namespace ov::platform {
namespace {

int nClamped(size_t size) {
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

const wchar_t* pWide(TextView text) {
    return reinterpret_cast<const wchar_t*>(text.data());
}

}  // namespace

size_t nMultiByteToWide(uint32_t codePage, ByteView bytes, std::span<char16_t> out, InvalidBytes invalid) {
    const DWORD flags = invalid == InvalidBytes::Refuse ? MB_ERR_INVALID_CHARS : 0;
    return MultiByteToWideChar(codePage, flags, bytes.data(), nClamped(bytes.size()),
                               reinterpret_cast<wchar_t*>(out.data()), nClamped(out.size()));
}

size_t nWideToMultiByte(uint32_t codePage, TextView text, std::span<char> out) {
    return WideCharToMultiByte(codePage, 0, pWide(text), nClamped(text.size()), out.data(),
                               nClamped(out.size()), nullptr, nullptr);
}

bool bCodePageHasAll(uint32_t codePage, TextView text) {
    // UTF-8 has every character, and the system refuses to be asked about its default one.
    if (codePage == CP_UTF8)
        return true;
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, pWide(text), nClamped(text.size()), nullptr, 0,
                               nullptr, &usedDefault) > 0 &&
           !usedDefault;
}

}  // namespace ov::platform
