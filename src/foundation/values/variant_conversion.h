#pragma once

// Between the host's typed values and the VARIANTs of providers.

#include "foundation/values/typed_value.h"
#include "platform/automation.h"

namespace ov {

// What a parameter needs to know of an exported value. An export leaves alone what does not apply to it.
struct VariantShape {
    int32_t size = 0;       // Bytes; characters for a text.
    int32_t precision = 0;  // Digits of a decimal.
};

// What becomes of a fixed-point value with more decimals than a CY holds: it is rounded, or becomes a
// DECIMAL.
enum class CurrencyExport { Rounded, Exact };

// A null or untyped value gives Null, and so do empty bytes and a blank date or time.
ResultCode nTypedValueToVariant(const CTypedValue& value, com::Variant& variant,
                                VariantShape* shape = nullptr,
                                CurrencyExport currency = CurrencyExport::Exact);

// Providers do not all take 64-bit integers, so these give a 32-bit integer or a DECIMAL.
ResultCode nInt64ToVariant(int64_t value, com::Variant& variant, VariantShape* shape = nullptr);
ResultCode nUInt64ToVariant(uint64_t value, com::Variant& variant, VariantShape* shape = nullptr);
ResultCode nBinaryToVariant(ByteView bytes, com::Variant& variant, VariantShape* shape = nullptr);

// Empty and Null make the value null and keep its type. A type without a conversion makes it untyped.
ResultCode nVariantToTypedValue(const com::VARIANT& variant, CTypedValue& value);

}  // namespace ov
