/*
 * Connects the module to the functions of its host: each of the two start-up calls checks the
 * version range and then looks up its names in the host module, filling gstHostValues on the way.
 * The first failure ends the call, but entries found before it stay set, so only a true answer
 * means that the group is complete.
 */
#include "foundation/values/host_entry_points.h"

#include <algorithm>
#include <iterator>

#include "platform/process.h"

namespace ov {

HostValueEntryPoints gstHostValues;

namespace {

bool bOffersOurVersion(int32_t version, int32_t oldestVersion) {
    return oldestVersion <= kValueEntryPointsVersion && kValueEntryPointsVersion <= version;
}

template <class Function>
bool bResolve(Function*& entry, void* hostModule, const char* name) {
    Function* found = platform::pFindFunction<Function>(hostModule, name);
    // A missing name leaves the entry as it was instead of setting it to null.
    if (found)
        entry = found;
    return found != nullptr;
}

}  // namespace

bool bResolveConversionEntryPoints(void* hostModule, int32_t version, int32_t oldestVersion) {
    QueryProxyEntry* queryProxy = nullptr;
    if (!bOffersOurVersion(version, oldestVersion) ||
        !bResolve(gstHostValues.convert, hostModule, "nConversionDepassementExt") ||
        !bResolve(gstHostValues.endConversion, hostModule, "FinConversion") ||
        !bResolve(queryProxy, hostModule, "pQueryProxy"))
        return false;
    // The proxy function is needed just this once and is not kept. Its answer is stored unchecked,
    // so users of `numerics` test it for null.
    gstHostValues.numerics = static_cast<IHostNumericService*>(queryProxy(kNumericServiceProxy));
    return true;
}

bool bResolveCalculationEntryPoints(void* hostModule, int32_t version, int32_t oldestVersion) {
    const auto bIsExported = [&](const char* name) {
        return platform::pFindSymbol(hostModule, name) != nullptr;
    };
    // The version is tested first, so a mismatch writes no entry. The names in
    // kCalculationEntryNames only have to exist; their addresses are not kept.
    return bOffersOurVersion(version, oldestVersion) &&
           bResolve(gstHostValues.compare, hostModule, "nComparaisonEx") &&
           bResolve(gstHostValues.equal, hostModule, "nEgaliteEx") &&
           bResolve(gstHostValues.less, hostModule, "nInferieurEx") &&
           bResolve(gstHostValues.negate, hostModule, "nNegationEx") &&
           bResolve(gstHostValues.multiply, hostModule, "nMultiplicationEx") &&
           std::all_of(std::begin(kCalculationEntryNames), std::end(kCalculationEntryNames), bIsExported);
}

}  // namespace ov
