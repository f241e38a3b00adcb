// The module's lists, taken apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ov::testbed {

// An empty list has no lines.
std::vector<std::string> LinesOf(std::string_view list);

// What stands between the tabs of a line.
std::vector<std::string> FieldsOf(std::string_view line);

}  // namespace ov::testbed
