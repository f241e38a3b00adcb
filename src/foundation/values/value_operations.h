#pragma once

// Comparison and arithmetic on typed values, which the host carries out by its own rules.

#include "foundation/values/typed_value.h"

namespace ov {

// A null operand answers IsNull. A failure leaves the answer untouched.
ResultCode nCompareValues(const CTypedValue& a, const CTypedValue& b, int32_t& order);
ResultCode nEqualValues(const CTypedValue& a, const CTypedValue& b, bool& equal);
ResultCode nDifferentValues(const CTypedValue& a, const CTypedValue& b, bool& different);
ResultCode nGreaterOrEqual(const CTypedValue& a, const CTypedValue& b, bool& greaterOrEqual);

// A null operand, like any failure, counts as unequal.
bool bValuesEqual(const CTypedValue& a, const CTypedValue& b);

// A null operand gives a null result. The target may be an operand.
ResultCode nNegateValue(const CTypedValue& source, CTypedValue& target);
ResultCode nMultiplyValues(const CTypedValue& a, const CTypedValue& b, CTypedValue& target);

}  // namespace ov
