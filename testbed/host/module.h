#pragma once

#include "ov/exports.h"

namespace ov::testbed {

// The exports of the built library.
struct Module {
    void* handle;
    exports::CheckVersion* CheckVersion;
    exports::bDLLCompatible* bDLLCompatible;
    exports::bExternalInitLibrary* bExternalInitLibrary;
    exports::ExternalTermLibrary* ExternalTermLibrary;
    exports::Execution* Execution;
    exports::bInitKSConvFromVM* bInitKSConvFromVM;
    exports::bInitKSCalcFromVM* bInitKSCalcFromVM;
    exports::CommandeComposante* CommandeComposante;
    exports::piQueryInterface* piQueryInterface;
};

// Loads it by file name from the program's folder, and throws when it cannot. It stays loaded, because the
// values it has filled point at its code.
const Module& TheModule();

}  // namespace ov::testbed
