// Quoting as SQL literals and connection strings both do it.
#pragma once

#include "foundation/text/wide_string.h"

namespace ov {

// The text between two quotes. A quote inside it is doubled, so that it cannot end the text early.
inline CWideString EncloseInQuotes(TextView text, char16_t quote) {
    CWideString quoted;
    quoted += quote;
    for (const char16_t character : text) {
        quoted += character;
        if (character == quote)
            quoted += quote;
    }
    quoted += quote;
    return quoted;
}

}  // namespace ov
