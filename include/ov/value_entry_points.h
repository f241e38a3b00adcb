#pragma once

// The functions through which the host converts, compares and computes typed values. It exports them by name
// (C linkage, cdecl). They work on the storage of values, which is aligned on two bytes only. The trailing
// unnamed arguments are always 0.

#include <cstddef>
#include <cstdint>

#include "ov/abi.h"
#include "ov/result_code.h"
#include "ov/value_type.h"

namespace ov {

// The version of these functions that the module calls.
inline constexpr int32_t kValueEntryPointsVersion = 2;

// The size of the storage image in which the host hands back a result.
inline constexpr size_t kValueImageSize = 20;

// What pQueryProxy is asked for the IHostNumericService.
inline constexpr int32_t kNumericServiceProxy = 102;

// nConversionDepassementExt. After a success the image must go to FinConversion.
using ConvertValueEntry = ResultCode(const void* source, ValueType sourceType, void* image, ValueType type,
                                     Flag checkRange, int32_t);
// FinConversion.
using EndConversionEntry = void(void* image, ValueType type);
// pQueryProxy.
using QueryProxyEntry = void*(int32_t proxy);
// nComparaisonEx (the order of a against b), nEgaliteEx and nInferieurEx (non-zero when it holds).
using CompareValuesEntry = ResultCode(const void* a, int32_t typeWordA, const void* b, int32_t typeWordB,
                                      int32_t* answer, int32_t, int32_t);
// nNegationEx. The target is the storage of a fresh value of the source's type.
using NegateValueEntry = ResultCode(const void* source, ValueType sourceType, void* target, ValueType* type,
                                    int32_t, int32_t);
// nMultiplicationEx. The caller owns what the image points to.
using MultiplyValuesEntry = ResultCode(const void* a, ValueType typeA, const void* b, ValueType typeB,
                                       void* image, ValueType* type, int32_t, int32_t);

// A host must export all of these, though the module calls only those described above.
inline constexpr const char* kCalculationEntryNames[] = {
    "bCanCompareEx",
    "wAjouteEx",
    "wSoustraitEx",
    "wMultiplieEx",
    "wDiviseEx",
    "wModuloEx",
    "nComparaisonEx",
    "nEgaliteEx",
    "nSuperieurEx",
    "nInferieurEx",
    "nPresqueEgalEx",
    "nSoupleEgalEx",
    "nCommenceParEx",
    "nCommenceParSoupleEx",
    "nCommenceParTresSoupleEx",
    "nContientEx",
    "nContientSoupleEx",
    "nContientTresSoupleEx",
    "nTermineParEx",
    "nTermineParSoupleEx",
    "nTermineParTresSoupleEx",
    "nETLogiqueEx",
    "nOULogiqueEx",
    "nNONLogiqueEx",
    "nNegationEx",
    "nAdditionEx",
    "nSoustractionEx",
    "nMultiplicationEx",
    "nDivisionEx",
    "nModuloEx",
};

}  // namespace ov
