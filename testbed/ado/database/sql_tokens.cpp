/*
 * Cuts SQL into tokens that a caller can change one by one and join again, with the blanks and
 * comments between them kept. Tokenize alternates two steps over positions in the same string:
 * nEndOfLead passes what becomes the lead of the next token, and ReadToken tells that token's kind
 * and end from its first character. Neither step fails: a comment or quote left open runs to the
 * end of the text.
 */
#include "testbed/ado/database/sql_tokens.h"

#include <algorithm>
#include <cctype>

#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

// Bytes above 0x7F count, so a name in UTF-8 stays one word. The parameter is unsigned because
// std::isalnum must not get a negative value.
bool bIsWordCharacter(unsigned char character) {
    return std::isalnum(character) || character == '_' || character == '$' || character > 0x7F;
}

bool bIsComparing(char character) {
    return character == '<' || character == '>' || character == '=' || character == '!';
}

size_t nEndOfLead(std::string_view sql, size_t at) {
    const auto after = [&](std::string_view end) {
        return std::min(sql.find(end, at + 2), sql.size() - end.size()) + end.size();
    };
    while (at < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[at])))
            ++at;
        else if (sql.substr(at).starts_with("--"))
            at = after("\n");
        else if (sql.substr(at).starts_with("/*"))
            at = after("*/");
        else
            break;
    }
    return at;
}

size_t nEndOfQuoted(std::string_view sql, size_t at, char closing, bool backslashEscapes) {
    for (++at; at < sql.size(); ++at) {
        // In 'it''s' the two inner quotes are skipped as a pair, and the scan ends after the last
        // one.
        const bool doubled = sql[at] == closing && at + 1 < sql.size() && sql[at + 1] == closing;
        if (doubled || (backslashEscapes && sql[at] == '\\'))
            ++at;
        else if (sql[at] == closing)
            return at + 1;
    }
    return sql.size();
}

std::pair<TokenKind, size_t> ReadToken(const EngineTraits& engine, std::string_view sql, size_t at) {
    const auto endOfRun = [&](auto belongs) {
        return static_cast<size_t>(std::find_if_not(sql.begin() + at, sql.end(), belongs) - sql.begin());
    };
    switch (sql[at]) {
        case '\'': return {TokenKind::Text, nEndOfQuoted(sql, at, '\'', engine.backslashEscapes)};
        case '"':
        case '`': return {TokenKind::QuotedName, nEndOfQuoted(sql, at, sql[at], false)};
        case '[': return {TokenKind::QuotedName, nEndOfQuoted(sql, at, ']', false)};
        default: break;
    }
    if (bIsWordCharacter(sql[at]))
        return {TokenKind::Word, endOfRun(bIsWordCharacter)};
    // "<=" becomes one symbol, but "((" becomes two.
    return {TokenKind::Symbol, bIsComparing(sql[at]) ? endOfRun(bIsComparing) : at + 1};
}

}  // namespace

bool Token::bIs(std::string_view wordOrSymbol) const {
    // Quoted tokens never match, so a column named "FROM" is not taken for the keyword.
    return (kind == TokenKind::Word || kind == TokenKind::Symbol) && bEqualAscii(text, wordOrSymbol);
}

std::string Token::Content() const {
    if (kind != TokenKind::QuotedName && kind != TokenKind::Text)
        return text;
    std::string content;
    // A closing quote inside the text stands there twice and is taken once: [a]]b] gives a]b.
    for (size_t at = 1; at + 1 < text.size(); at += text[at] == text.back() ? 2 : 1)
        content += text[at];
    return content;
}

Tokens Tokenize(const EngineTraits& engine, std::string_view sql) {
    Tokens tokens;
    for (size_t at = 0;;) {
        const size_t start = nEndOfLead(sql, at);
        // Blanks and comments after the last token have no token to lead, so they are dropped and
        // Join does not give them back.
        if (start == sql.size())
            return tokens;
        const auto [kind, end] = ReadToken(engine, sql, start);
        tokens.push_back(
            {kind, std::string(sql.substr(start, end - start)), std::string(sql.substr(at, start - at))});
        at = end;
    }
}

std::string Join(const Tokens& tokens) {
    std::string sql;
    for (const Token& token : tokens)
        sql.append(token.lead).append(token.text);
    return sql;
}

}  // namespace ov::testbed::provider
