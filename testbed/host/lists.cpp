#include "testbed/host/lists.h"

#include "foundation/text/text_helpers.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {
namespace {

std::vector<std::string> PartsOfList(const CWideString& text, TextView separator) {
    std::vector<std::string> parts;
    for (const TextView part : SplitText(text, separator))
        parts.push_back(Narrow(part));
    return parts;
}

}  // namespace

std::vector<std::string> LinesOf(std::string_view list) {
    return PartsOfList(Widen(list), kNewLine);
}

std::vector<std::string> FieldsOf(std::string_view line) {
    return PartsOfList(Widen(line), u"\t");
}

}  // namespace ov::testbed
