#pragma once

#include "ov/host_numeric.h"
#include "ov/value_entry_points.h"

namespace ov {

// Written during start-up, before any other thread calls the module, and only read afterwards.
struct HostValueEntryPoints {
    ConvertValueEntry* convert = nullptr;
    EndConversionEntry* endConversion = nullptr;
    IHostNumericService* numerics = nullptr;
    CompareValuesEntry* compare = nullptr;
    CompareValuesEntry* equal = nullptr;
    CompareValuesEntry* less = nullptr;
    NegateValueEntry* negate = nullptr;
    MultiplyValuesEntry* multiply = nullptr;
};

extern HostValueEntryPoints gstHostValues;

// Behind the exports bInitKSConvFromVM and bInitKSCalcFromVM. The host offers the versions from
// `oldestVersion` to `version` of its entry points. False when ours is not among them, or at the first name
// that is missing.
bool bResolveConversionEntryPoints(void* hostModule, int32_t version, int32_t oldestVersion);
bool bResolveCalculationEntryPoints(void* hostModule, int32_t version, int32_t oldestVersion);

}  // namespace ov
