// Lets a failed expectation show the module's texts as text.
#pragma once

#include <ostream>

#include "foundation/text/code_pages.h"

namespace ov {

inline void PrintTo(TextView text, std::ostream* out) {
    *out << '"' << NarrowFromWide(text, kCodePageUtf8) << '"';
}

inline void PrintTo(const CWideString& text, std::ostream* out) {
    PrintTo(text.View(), out);
}

}  // namespace ov
