// SQL cut into tokens, with no more understanding than it takes to tell code from texts, names and comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "testbed/ado/database/engine.h"

namespace ov::testbed::provider {

enum class TokenKind {
    // A keyword, a plain name or a number.
    Word,
    QuotedName,
    Text,
    Symbol,
    // Never read from SQL: a date or time that was put in.
    Moment,
};

struct Token {
    TokenKind kind = TokenKind::Symbol;
    std::string text;
    // The blanks and comments before it.
    std::string lead;

    bool bIs(std::string_view wordOrSymbol) const;
    bool bIsName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
    // Without quotes.
    std::string Content() const;
};

using Tokens = std::vector<Token>;

Tokens Tokenize(const EngineTraits& engine, std::string_view sql);
std::string Join(const Tokens& tokens);

}  // namespace ov::testbed::provider
