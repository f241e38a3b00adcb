#pragma once

#include "ov/text_view.h"

namespace ov {

class CErrorContext;
class CTypedValue;

// Gives the host a text in its value. When its allocator refuses, the value is left as it was and the
// failure is recorded: an empty text would pass for an empty list.
bool bSetTextResult(CTypedValue& value, TextView text, CErrorContext* errors);

}  // namespace ov
