// The rules by which the host's language converts, compares and computes. Nothing exact goes through a
// double.
#pragma once

#include "foundation/values/typed_value.h"

namespace ov::testbed {

// A number that does not fit answers OutOfRange, and a text that is not a number or a date Incompatible.
// Integers drop their decimals; currencies and numerics round them. Texts are shortest and exact, and a
// date-time reads YYYYMMDDHHMMSSmmm. The target must be fresh.
ResultCode nConvert(const CTypedValue& source, ValueType type, CTypedValue& target);

// Texts compare by code unit, so that case counts. A text beside a number or a date is read as one.
ResultCode nOrder(const CTypedValue& a, const CTypedValue& b, int32_t& order);

// The product has the first operand's type where that holds it, and else a wider one.
ResultCode nMultiply(const CTypedValue& a, const CTypedValue& b, CTypedValue& product);

// Numbers and date-times. nWriteDigits gives them the same text as nConvert, without a value around it.
bool bIsWrittenInDigits(ValueType type);
ResultCode nWriteDigits(const CTypedValue& source, CRefString& text);

}  // namespace ov::testbed
