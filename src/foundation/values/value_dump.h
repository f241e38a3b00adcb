#pragma once

// Values as text for messages and diagnostics.

#include "foundation/text/wide_string.h"
#include "foundation/values/typed_value.h"
#include "platform/com_types.h"

namespace ov {

// Full adds the type, the size and the first 500 bytes in hexadecimal.
enum class DumpDetail { Brief, Full };

// The value's text, or "<Empty>", "<NULL>" (for a missing value too) or "<ERROR>".
CWideString DumpTypedValue(const CTypedValue* value, DumpDetail detail = DumpDetail::Brief);
inline CWideString DumpTypedValue(const CTypedValue& value, DumpDetail detail = DumpDetail::Brief) {
    return DumpTypedValue(&value, detail);
}

// The same after a prefix. Answers the failure behind "<ERROR>".
ResultCode DumpValueToRefString(TextView prefix, DumpDetail detail, CRefString& text,
                                const CTypedValue& value);

// 32 upper-case digits, without dashes or braces.
CWideString FormatGuidHex(const com::Guid& guid);

}  // namespace ov
