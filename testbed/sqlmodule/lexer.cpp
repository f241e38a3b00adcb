/*
 * Cuts a text into tokens, with one call of Lexer::Next for each. Next passes blanks and comments,
 * then Read chooses the kind of token from the characters at m_position, which only moves forward
 * and never passes the end. Comments leave no token, but spans still count from the start of the
 * whole text.
 */
#include "testbed/sqlmodule/lexer.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"

namespace ov::testbed::sql {
namespace {

constexpr TextView kLongSymbols[] = {u"(+)", u"<=", u">=", u"<>", u"!=", u"||", u"::"};

bool bIsNameCharacter(char16_t c) {
    return bIsAsciiLetter(c) || bIsDigit(c) || c == u'_' || c >= 0x80;
}

class Lexer {
public:
    explicit Lexer(TextView text) : m_text(text) {}

    Token Next() {
        SkipBlanksAndComments();
        const auto start = static_cast<int32_t>(m_position);
        Token token = Read();
        // The end is inclusive: a word of two characters at 3 spans 3 to 4.
        token.span = {.start = start, .end = static_cast<int32_t>(m_position) - 1};
        return token;
    }

private:
    char16_t Peek(size_t ahead = 0) const {
        // The NUL answered past the end belongs to no name or number, which stops ReadWhile there.
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : u'\0';
    }
    TextView Since(size_t start) const { return m_text.substr(start, m_position - start); }

    bool bSkip(TextView text) {
        const bool found = m_text.substr(m_position).starts_with(text);
        m_position += found ? text.size() : 0;
        return found;
    }

    TextView ReadWhile(bool (*belongs)(char16_t)) {
        const size_t start = m_position;
        while (belongs(Peek()))
            ++m_position;
        return Since(start);
    }

    // Passes the end, and answers what came before it.
    TextView ReadUpTo(TextView end) {
        const size_t start = m_position;
        m_position = std::min(m_text.find(end, start), m_text.size());
        const TextView text = Since(start);
        bSkip(end);
        return text;
    }

    // A closing quote written twice stands for itself.
    CWideString ReadQuoted(TextView closing) {
        CWideString text = ReadUpTo(closing);
        // In 'it''s' the first part read is it; a second quote follows at once, so a quote and the
        // s are added, which gives it's.
        while (bSkip(closing))
            text += Concat(closing, ReadUpTo(closing));
        return text;
    }

    TextView ReadNumber() {
        const size_t start = m_position;
        ReadWhile(bIsDigit);
        if (bSkip(u"."))
            ReadWhile(bIsDigit);
        // An exponent needs a digit behind it: 1e-5 is one number, but 2e is the number 2 and the
        // word e.
        const size_t sign = Peek(1) == u'-' || Peek(1) == u'+' ? 1 : 0;
        if (nAsciiLower(Peek()) == u'e' && bIsDigit(Peek(1 + sign))) {
            m_position += 1 + sign;
            ReadWhile(bIsDigit);
        }
        return Since(start);
    }

    void SkipBlanksAndComments() {
        while (true) {
            ReadWhile(bIsWhiteSpace);
            if (bSkip(u"--"))
                ReadUpTo(u"\n");
            else if (bSkip(u"/*"))
                ReadUpTo(u"*/");
            else
                return;
        }
    }

    Token Read() {
        using enum TokenKind;
        if (m_position == m_text.size())
            return {End};
        // Tried before single characters, or <= would fall into < and =.
        for (const TextView symbol : kLongSymbols) {
            if (bSkip(symbol))
                return {Symbol, symbol};
        }
        // Must precede the word test, which would take utf8 as a word.
        if (bSkip(u"'") || bSkip(u"utf8'"))
            return {String, ReadQuoted(u"'")};
        if (bSkip(u"\""))
            return {QuotedName, ReadQuoted(u"\"")};
        if (bSkip(u"`"))
            return {QuotedName, ReadQuoted(u"`")};
        if (bSkip(u"["))
            return {QuotedName, ReadQuoted(u"]")};
        if (bSkip(u"${"))
            return {EmbeddedColumn, ReadUpTo(u"}")};
        // The letter is checked before the colon is skipped, so :1 stays a symbol and a number.
        if (bIsAsciiLetter(Peek(1)) && bSkip(u":"))
            return {Parameter, ReadWhile(bIsNameCharacter)};
        if (bIsDigit(Peek()))
            return {Number, ReadNumber()};
        if (bIsNameCharacter(Peek()))
            return {Word, ReadWhile(bIsNameCharacter)};
        // The argument is evaluated before Since runs, so m_position has already moved and the
        // view holds one character.
        return {Symbol, Since(m_position++)};
    }

    const TextView m_text;
    size_t m_position = 0;
};

}  // namespace

std::vector<Token> Tokenize(TextView text) {
    Lexer lexer(text);
    std::vector<Token> tokens;
    // Read either passes at least one character or answers End, so the loop ends.
    do {
        tokens.push_back(lexer.Next());
    } while (tokens.back().kind != TokenKind::End);
    return tokens;
}

}  // namespace ov::testbed::sql
