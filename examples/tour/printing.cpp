/*
 * Writes headings, indented text and column-aligned tables to standard output. PrintTable measures
 * the cells of all rows first, then pads them and sends the finished lines through PrintLines, so
 * that tables and plain text share one margin.
 */
#include "examples/tour/printing.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace tour {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::istringstream rest{std::string(text)};
    // Empty parts between separators are kept, but "a|" gives one part and an empty text none.
    for (std::string part; std::getline(rest, part, separator);)
        parts.push_back(part);
    return parts;
}

// Characters, not the bytes of their UTF-8.
size_t WidthOf(std::string_view text) {
    // "Łódź" has seven bytes, three of them continuation bytes 10xxxxxx, and counts 4.
    return std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
}

}  // namespace

void PrintHeading(std::string_view heading) {
    std::cout << '\n' << heading << '\n';
}

void PrintLines(std::string_view text) {
    for (const std::string& line : Split(text, '\n')) {
        // On a blank line npos + 1 wraps to 0, which leaves an empty string.
        const std::string visible = line.substr(0, line.find_last_not_of("\r ") + 1);
        std::cout << (visible.empty() ? "" : "    ") << visible << '\n';
    }
}

void PrintTable(const std::vector<std::string>& rows) {
    std::vector<size_t> widths;
    for (const std::string& row : rows) {
        const std::vector<std::string> cells = Split(row, '|');
        widths.resize(std::max(widths.size(), cells.size()));
        for (size_t column = 0; column < cells.size(); ++column)
            widths[column] = std::max(widths[column], WidthOf(cells[column]));
    }
    const auto print = [&](const std::vector<std::string>& cells, char filler) {
        std::string line;
        for (size_t column = 0; column < cells.size(); ++column)
            line += cells[column] + std::string(widths[column] - WidthOf(cells[column]), filler) + "  ";
        PrintLines(line);
    };
    for (const std::string& row : rows) {
        print(Split(row, '|'), ' ');
        // By address, so a later row with the same text gets no rule under it.
        if (&row == &rows.front())
            print(std::vector<std::string>(widths.size()), '-');
    }
}

}  // namespace tour
