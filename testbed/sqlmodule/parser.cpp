// The parser's way along the tokens.
#include "testbed/sqlmodule/parser.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"

namespace ov::testbed::sql {
namespace {

// The words that may follow a table or a result column, and so cannot be an alias without quotes.
constexpr TextView kReserved[] = {u"CROSS", u"EXCEPT",    u"FOR",  u"FROM",  u"FULL",   u"GROUP", u"HAVING",
                                  u"INNER", u"INTERSECT", u"JOIN", u"LEFT",  u"LIMIT",  u"ON",    u"ORDER",
                                  u"RIGHT", u"SELECT",    u"SET",  u"UNION", u"VALUES", u"WHERE"};

}  // namespace

// The tokens are cut from the widened text, so spans count its code units, not the bytes of the
// argument. m_source must stay declared before m_tokens, which reads it. The parameters are held
// by reference and must outlive the parser.
Parser::Parser(std::string_view text, const Parameters& parameters)
    : m_source(std::make_shared<Source>(Source{.text = Widen(text)})),
      m_parameters(parameters),
      m_tokens(Tokenize(m_source->text)) {}

const Token& Parser::Peek(size_t ahead) const {
    // Looking too far ahead answers the End token, which Tokenize puts last.
    return m_tokens[std::min(m_next + ahead, m_tokens.size() - 1)];
}

const Token& Parser::Take() {
    // End is never taken, so m_next stays a valid index.
    if (Peek().kind == TokenKind::End)
        Fail(u"more");
    return m_tokens[m_next++];
}

bool Parser::bAt(TextView word, size_t ahead) const {
    // Quoted names and strings never match, so a column may be called "ORDER" in quotes.
    const Token& token = Peek(ahead);
    return (token.kind == TokenKind::Word || token.kind == TokenKind::Symbol) &&
           bEqualAsciiNoCase(token.text, word);
}

bool Parser::bAccept(TextView word) {
    const bool found = bAt(word);
    m_next += found ? 1 : 0;
    return found;
}

bool Parser::bAcceptOneOf(std::initializer_list<TextView> words) {
    // any_of stops at the first word accepted, so at most one token is taken.
    return std::ranges::any_of(words, [&](TextView word) { return bAccept(word); });
}

void Parser::Expect(TextView word) {
    if (!bAccept(word))
        Fail(word);
}

void Parser::ExpectEnd() {
    // One closing semicolon may stand; a second one fails.
    bAccept(u";");
    if (Peek().kind != TokenKind::End)
        Fail(u"the end");
}

void Parser::Fail(TextView expected) const {
    throw SqlSyntaxError("expected " + Narrow(expected) + " at \"" +
                         Narrow(m_source->text.Mid(static_cast<size_t>(nHere()))) + '"');
}

SqlSpan Parser::SpanFrom(int32_t start) const {
    // At least one token must have been taken, or m_next - 1 would wrap around.
    return {.start = start, .end = m_tokens[m_next - 1].span.end};
}

bool Parser::bAtName() const {
    // Words outside kReserved, such as NULL or CASE, pass as names, so a caller that gives them a
    // meaning must test for them first.
    return Peek().kind == TokenKind::QuotedName ||
           (Peek().kind == TokenKind::Word &&
            std::ranges::none_of(kReserved, [&](TextView word) { return bAt(word); }));
}

CWideString Parser::Name() {
    if (!bAtName())
        Fail(u"a name");
    return Take().text;
}

CTypedValue Parser::ValueOfParameter(const Token& token) const {
    const auto found = m_parameters.find(Narrow(token.text));
    if (found == m_parameters.end())
        throw SqlSyntaxError("no value was given for :" + Narrow(token.text));
    return *found->second.Typed();
}

void Parser::EmbedSince(size_t firstToken) {
    // Runs up to the next unread token, which is not included.
    for (size_t index = firstToken; index < m_next; ++index) {
        const Token& token = m_tokens[index];
        if (token.kind == TokenKind::Parameter)
            m_source->embedded.Add(SqlReferenceKind::Parameter, ValueOfParameter(token), token.span);
        else if (token.kind == TokenKind::EmbeddedColumn)
            m_source->embedded.Add(SqlReferenceKind::Column, MakeText(token.text), token.span);
    }
}

}  // namespace ov::testbed::sql
