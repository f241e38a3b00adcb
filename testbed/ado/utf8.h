// The testbed keeps its texts in UTF-8, which all three ODBC drivers pass through unchanged.
#pragma once

#include <string>
#include <string_view>

#include "ov/text_view.h"

namespace ov::testbed {

std::string ToUtf8(TextView text);
std::u16string FromUtf8(std::string_view text);

// Only ASCII letters have a case here: these serve keywords, type names and object names.
std::string UpperAscii(std::string_view text);
bool bEqualAscii(std::string_view a, std::string_view b);

}  // namespace ov::testbed
