#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tour {

void PrintHeading(std::string_view heading);

// Each line of the text, indented.
void PrintLines(std::string_view text);

// Rows with '|' between their values, in columns. The first row names them.
void PrintTable(const std::vector<std::string>& rows);

}  // namespace tour
