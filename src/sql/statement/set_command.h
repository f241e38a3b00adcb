#pragma once

#include "ov/text_view.h"

namespace ov {

// Whether the text is SET, a name and at most one value, as in "SET NAMES utf8" or "SET x=1;".
bool bIsSingleSetCommand(TextView sql);

}  // namespace ov
