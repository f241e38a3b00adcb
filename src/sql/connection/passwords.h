#pragma once

#include "foundation/text/wide_string.h"
#include "ov/text_view.h"

namespace ov {

// A "key=value;" text fit to be shown: the value of every key that ends in Password or PWD is
// replaced by asterisks, also inside the quoted value of another key.
CWideString MaskPasswords(TextView options);

}  // namespace ov
