#include "foundation/values/value_operations.h"

#include "foundation/values/host_entry_points.h"

namespace ov {
namespace {

ResultCode nAsk(CompareValuesEntry* entry, const CTypedValue& a, const CTypedValue& b, int32_t& answer) {
    if (a.bIsNull() || b.bIsNull())
        return ResultCode::IsNull;
    if (!entry)
        return ResultCode::NotAvailable;
    return entry(a.pGetStorage(), a.nGetTypeWord(), b.pGetStorage(), b.nGetTypeWord(), &answer, 0, 0);
}

// Whether the host's answer to the question is the expected one.
ResultCode nAskWhether(CompareValuesEntry* entry, bool expected, const CTypedValue& a, const CTypedValue& b,
                       bool& holds) {
    int32_t answer = 0;
    const ResultCode result = nAsk(entry, a, b, answer);
    if (bSucceeded(result))
        holds = (answer != 0) == expected;
    return result;
}

}  // namespace

ResultCode nCompareValues(const CTypedValue& a, const CTypedValue& b, int32_t& order) {
    return nAsk(gstHostValues.compare, a, b, order);
}

ResultCode nEqualValues(const CTypedValue& a, const CTypedValue& b, bool& equal) {
    return nAskWhether(gstHostValues.equal, true, a, b, equal);
}

ResultCode nDifferentValues(const CTypedValue& a, const CTypedValue& b, bool& different) {
    return nAskWhether(gstHostValues.equal, false, a, b, different);
}

ResultCode nGreaterOrEqual(const CTypedValue& a, const CTypedValue& b, bool& greaterOrEqual) {
    return nAskWhether(gstHostValues.less, false, a, b, greaterOrEqual);
}

bool bValuesEqual(const CTypedValue& a, const CTypedValue& b) {
    bool equal = false;
    nEqualValues(a, b, equal);
    return equal;
}

ResultCode nNegateValue(const CTypedValue& source, CTypedValue& target) {
    if (!gstHostValues.negate)
        return ResultCode::NotAvailable;
    ValueType type = source.eGetType();
    CTypedValue negated;
    negated.SetType(type);
    const ResultCode result =
        gstHostValues.negate(source.pGetStorage(), type, negated.pGetStorage(), &type, 0, 0);
    if (bSucceeded(result) && type != negated.eGetType()) {
        // The old class must not take the new content for something that it owns.
        char image[kValueImageSize];
        std::memcpy(image, negated.pGetStorage(), sizeof image);
        std::memset(negated.pGetStorage(), 0, sizeof image);
        negated.AdoptStorage(type, image);
    }
    if (bSucceeded(result) && source.bIsNull())
        negated.SetNull();
    target = std::move(negated);
    return result;
}

ResultCode nMultiplyValues(const CTypedValue& a, const CTypedValue& b, CTypedValue& target) {
    if (!gstHostValues.multiply)
        return ResultCode::NotAvailable;
    alignas(void*) char image[kValueImageSize] = {};
    ValueType type = ValueType::Empty;
    const ResultCode result = gstHostValues.multiply(a.pGetStorage(), a.eGetType(), b.pGetStorage(),
                                                     b.eGetType(), image, &type, 0, 0);
    if (bFailed(result))
        return result;
    const bool isNull = a.bIsNull() || b.bIsNull();
    target.AdoptStorage(type, image);
    if (isNull)
        target.SetNull();
    return result;
}

}  // namespace ov
