// Texts of the form "key=value;key=value", such as a connection's extended information.
#pragma once

#include <optional>

#include "foundation/text/wide_string.h"

namespace ov {

struct OptionPlace {
    size_t nKey;
    size_t nValue;
    size_t nEnd;  // of the value: the next ';' or the end of the text
};

// The key is found without regard to case wherever '=' follows it, so also as the end of a longer key.
std::optional<OptionPlace> FindOption(TextView text, TextView key);
bool bHasOption(TextView text, TextView key);

// The value without its outer blanks.
std::optional<CWideString> ReadOption(TextView text, TextView key);

// Also cuts the entry out of the text.
std::optional<CWideString> ExtractOption(CWideString& text, TextView key);

}  // namespace ov
