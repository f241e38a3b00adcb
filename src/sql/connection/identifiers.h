// Names of tables and columns, made safe to stand in SQL text.
#pragma once

#include "foundation/text/wide_string.h"
#include "ov/text_view.h"

namespace ov {

// The provider's quotes. With no prefix the standard double quote serves; with no suffix, the prefix.
struct IdentifierQuotes {
    TextView prefix;
    TextView suffix;

    IdentifierQuotes OrStandard() const;
};

// Quoting makes a name case-sensitive on Oracle, so ordinary names must go without there.
enum class Quoting { Always, WhenNeeded };

// A name that is quoted already, and well formed, stays as it is, its further dotted parts with it.
// Any other is quoted whole, with its closing quotes doubled: no name can end its own quoting.
CWideString QuoteIdentifier(TextView name, IdentifierQuotes quotes, Quoting quoting);

// Whether the name is words joined by dots, and so means the same to any SQL parser.
bool bIsPlainIdentifier(TextView name);

// The length of the identifier that the text starts with: plain or quoted parts, joined by dots.
size_t nIdentifierLength(TextView text, IdentifierQuotes quotes);

}  // namespace ov
