#include "testbed/host/module.h"

#include <stdexcept>
#include <string>

#include "platform/process.h"

namespace ov::testbed {
namespace {

Module Load() {
    Module library{.handle = platform::pLoadLibrary("ov230oldb")};
    if (!library.handle)
        throw std::runtime_error("the library ov230oldb cannot be loaded");

    const auto find = [&]<class Function>(Function*& function, const char* name) {
        function = platform::pFindFunction<Function>(library.handle, name);
        if (!function)
            throw std::runtime_error(std::string("the library does not export ") + name);
    };
    find(library.CheckVersion, "CheckVersion");
    find(library.bDLLCompatible, "bDLLCompatible");
    find(library.bExternalInitLibrary, "bExternalInitLibrary");
    find(library.ExternalTermLibrary, "ExternalTermLibrary");
    find(library.Execution, "Execution");
    find(library.bInitKSConvFromVM, "bInitKSConvFromVM");
    find(library.bInitKSCalcFromVM, "bInitKSCalcFromVM");
    find(library.CommandeComposante, "CommandeComposante");
    find(library.piQueryInterface, "piQueryInterface");
    return library;
}

}  // namespace

const Module& TheModule() {
    static const Module library = Load();
    return library;
}

}  // namespace ov::testbed
