// A host's first steps, from a build apart that found the module as a package: it loads the module from its
// own folder, asks the two versions as a host does, and says what it was told.
#include <windows.h>

#include <cstdio>

#include "ov/driver.h"
#include "ov/exports.h"
#include "ov/file_interface.h"
#include "ov/record_image.h"
#include "ov/version.h"

namespace {

template <typename Export>
Export* pFind(HMODULE module, const char* name) {
    return reinterpret_cast<Export*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

int main() {
    const HMODULE module = LoadLibraryA(OV_MODULE_FILE);
    if (module == nullptr) {
        std::fprintf(stderr, "%s did not load: error %lu\n", OV_MODULE_FILE, GetLastError());
        return 1;
    }
    auto* const compatible = pFind<ov::exports::bDLLCompatible>(module, "bDLLCompatible");
    auto* const checkVersion = pFind<ov::exports::CheckVersion>(module, "CheckVersion");
    if (compatible == nullptr || checkVersion == nullptr) {
        std::fprintf(stderr, "%s lacks its exports\n", OV_MODULE_FILE);
        return 1;
    }
    uint32_t needed = 0;
    const bool accepted = compatible(ov::CallerKind::Host, ov::kInterfaceVersion, &needed) != 0;
    const int32_t version = checkVersion();
    std::printf("%s %s: interface %u, %s; version %d\n", OV_MODULE_FILE, OV_VERSION_TEXT,
                static_cast<unsigned>(needed), accepted ? "accepted" : "refused", static_cast<int>(version));
    FreeLibrary(module);
    return accepted && version == ov::kProductVersion ? 0 : 1;
}
