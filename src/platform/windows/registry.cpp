/*
 * Reads, writes and deletes text values in the registry. Each call opens the key anew with just
 * the right it needs, and OpenKey closes it on every way out, so no handle outlives a call.
 */
#include "platform/registry.h"

#include <windows.h>

namespace ov::platform {
namespace {

HKEY Native(RegistryRoot root) {
    // Any root other than CurrentUser means the local machine.
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

std::wstring Native(TextView text) {
    return {text.begin(), text.end()};
}

struct OpenKey {
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (handle)
            RegCloseKey(handle);
    }

    HKEY handle = nullptr;
};

}  // namespace

RegistryResult eReadRegistryText(RegistryRoot root, TextView key, TextView name, size_t maxBytes,
                                 std::u16string& text) {
    OpenKey open;
    if (RegOpenKeyExW(Native(root), Native(key).c_str(), 0, KEY_QUERY_VALUE, &open.handle) != ERROR_SUCCESS)
        return RegistryResult::NoKey;

    // A stored text need not be terminated; the string's own terminator then ends it.
    std::u16string buffer(maxBytes / sizeof(char16_t), u'\0');
    // In bytes, and rounded down to whole characters: a maxBytes of 513 gives 256 characters and
    // 512 bytes.
    DWORD size = buffer.size() * sizeof(char16_t);
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExW(open.handle, Native(name).c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(buffer.data()), &size);
    // A text longer than the buffer also fails the query and is reported as NoValue, not cut
    // short.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return RegistryResult::NoValue;
    text = buffer.c_str();
    return RegistryResult::Found;
}

bool bWriteRegistryText(RegistryRoot root, TextView key, TextView name, TextView text) {
    OpenKey open;
    // Creates the key if it is missing, where reading and deleting only open it.
    if (RegCreateKeyExW(Native(root), Native(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &open.handle, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring value = Native(text);
    // The size is in bytes and counts the terminator: "abc" is stored as 8 bytes.
    return RegSetValueExW(open.handle, Native(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          (value.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
}

void DeleteRegistryValue(RegistryRoot root, TextView key, TextView name) {
    OpenKey open;
    if (RegOpenKeyExW(Native(root), Native(key).c_str(), 0, KEY_SET_VALUE, &open.handle) == ERROR_SUCCESS)
        RegDeleteValueW(open.handle, Native(name).c_str());
}

}  // namespace ov::platform
