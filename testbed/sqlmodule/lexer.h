#pragma once

#include <vector>

#include "foundation/text/wide_string.h"
#include "ov/sql_module.h"

namespace ov::testbed::sql {

enum class TokenKind { Word, QuotedName, Number, String, Parameter, EmbeddedColumn, Symbol, End };

struct Token {
    TokenKind kind;
    CWideString text;  // without the quotes or marks around it
    SqlSpan span;
};

// Any text falls into tokens; the last is of kind End. A quote or a comment left open runs to the end.
std::vector<Token> Tokenize(TextView text);

}  // namespace ov::testbed::sql
