/*
 * Rewrites a token list in place so that SQLite can run it. TranslateForSqlite first walks the
 * tokens once, handing each to the step for its escape or dialect, then requotes the names. Dates
 * and times found on the way become tokens of kind Moment, and that kind is the only link to the
 * last step, which wraps compared moments in julianday(). The steps look ahead and behind by
 * index, so each edit has to keep the positions that are still in use valid.
 */
#include "testbed/ado/database/sqlite_translation.h"

#include <algorithm>
#include <span>

#include "testbed/ado/database/moment.h"
#include "testbed/ado/failure.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

// Stands in a pattern for any text in quotes.
constexpr std::string_view kAnyText = "'";

// The first test keeps the subtraction from wrapping. It also lets callers pass at - 2 when at is
// 0 or 1: the huge number that results is no valid position, so nothing matches.
bool bMatches(const Tokens& tokens, size_t at, std::initializer_list<std::string_view> pattern) {
    return at <= tokens.size() && pattern.size() <= tokens.size() - at &&
           std::equal(pattern.begin(), pattern.end(), tokens.begin() + at,
                      [](std::string_view wanted, const Token& token) {
                          return wanted == kAnyText ? token.kind == TokenKind::Text : token.bIs(wanted);
                      });
}

bool bIsOneOf(const Token& token, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return token.bIs(word); });
}

// The token that moves up gets a blank, because it may have had none of its own and would run into
// the token before the gap. The leads of the erased tokens go with them.
void Erase(Tokens& tokens, size_t at, size_t count) {
    tokens.erase(tokens.begin() + at, tokens.begin() + at + count);
    if (at < tokens.size())
        tokens[at].lead += ' ';
}

// The first token keeps its lead, so the spacing before the replacement stays. The count includes
// that token and must be at least 1.
void Replace(Tokens& tokens, size_t at, size_t count, TokenKind kind, std::string text) {
    tokens[at].kind = kind;
    tokens[at].text = std::move(text);
    tokens.erase(tokens.begin() + at + 1, tokens.begin() + at + count);
}

// The bracket that closes what is open at the given token, or the end of the statement.
size_t nEndOfLevel(const Tokens& tokens, size_t at) {
    // The scan starts inside the level, at depth 0, so the first bracket that takes the depth
    // below 0 is the one sought. Pairs opened on the way cancel out.
    for (int depth = 0; at < tokens.size() && !tokens[at].bIs(";"); ++at) {
        depth += bIsOneOf(tokens[at], {"(", "{"}) - bIsOneOf(tokens[at], {")", "}"});
        if (depth < 0)
            break;
    }
    return at;
}

Moment ParseMoment(const std::string& text) {
    const std::optional<Moment> moment = Moment::Parse(text);
    if (!moment)
        throw Failure(oledb::kErrorsInCommand, "'" + text + "' is no date or time.", "22007");
    return *moment;
}

void TranslateEscape(Tokens& tokens, size_t at) {
    // {d '2024-02-29'} is four tokens, which become a single Moment. The match from at + 2 on also
    // proves that tokens[at + 1] exists.
    if (bMatches(tokens, at + 2, {kAnyText, "}"}) && bIsOneOf(tokens[at + 1], {"d", "t", "ts"})) {
        const Moment moment = ParseMoment(tokens[at + 2].Content());
        const std::string text = tokens[at + 1].bIs("d")   ? moment.DateText()
                                 : tokens[at + 1].bIs("t") ? moment.TimeText()
                                                           : moment.FullText();
        Replace(tokens, at, 4, TokenKind::Moment, '\'' + text + '\'');
    } else if (const size_t end = nEndOfLevel(tokens, at + 1); end < tokens.size()) {
        // The closing brace goes first, since erasing the opening one would shift its position.
        // For {fn NOW()} the word goes too and NOW() is left.
        Erase(tokens, end, 1);
        Erase(tokens, at, bMatches(tokens, at + 1, {"oj"}) || bMatches(tokens, at + 1, {"fn"}) ? 2 : 1);
    }
}

// TO_DATE('20240229', 'YYYYMMDD') and TO_TIMESTAMP, for formats of digits only.
void TranslateOracleMoment(Tokens& tokens, size_t at) {
    const std::string format = tokens[at + 4].Content();
    const bool hasDate = format.starts_with("YYYYMMDD");
    // A format without a date gets a fixed day in front, so that the digits of the time land in
    // the right places. '1330' fills the pattern as 1899-12-30 13:30:00.000, and only the time is
    // written out below.
    std::string digits = (hasDate ? "" : "18991230") + tokens[at + 2].Content();
    std::string text = "0000-00-00 00:00:00.000";
    size_t next = 0;
    // Digits replace the zeros from left to right and the separators stay: 20240229 gives
    // 2024-02-29 00:00:00.000. Places without a digit remain zero.
    for (char& place : text) {
        if (place == '0' && next < digits.size())
            place = digits[next++];
    }
    const Moment moment = ParseMoment(text);
    Replace(tokens, at, 6, TokenKind::Moment,
            '\'' + (hasDate ? moment.FullText() : moment.TimeText()) + '\'');
}

// In standard SQL "ORDER BY name" means the selected "t.name", though another table has a column of that
// name.
void QualifySortName(Tokens& tokens, size_t at) {
    // Starts at 2 because the table name is read two tokens back. In SELECT t.name FROM t, u ORDER
    // BY name the match is "name" after the dot, and the sort name becomes "t.name" within its one
    // token, so no position shifts.
    for (size_t selected = 2; selected < at && !tokens[selected].bIs("FROM"); ++selected) {
        if (tokens[selected - 1].bIs(".") && tokens[selected].text == tokens[at].text) {
            tokens[at].text.insert(0, tokens[selected - 2].text + '.');
            return;
        }
    }
}

// The order of the cases matters: a sort name followed by a dot is already qualified, so it falls
// through to the case that strips SYS or the user. FETCH FIRST 10 ROWS ONLY is five tokens and
// becomes the single word "LIMIT 10".
void TranslateOracle(Tokens& tokens, size_t at, std::string_view user) {
    const Token& token = tokens[at];
    if (bIsOneOf(token, {"TO_DATE", "TO_TIMESTAMP"}) &&
        bMatches(tokens, at + 1, {"(", kAnyText, ",", kAnyText, ")"}))
        TranslateOracleMoment(tokens, at);
    else if (bMatches(tokens, at - 2, {"ORDER", "BY"}) && token.kind == TokenKind::Word &&
             !bMatches(tokens, at + 1, {"."}))
        QualifySortName(tokens, at);
    else if (token.bIsName() && bMatches(tokens, at + 1, {"."}) &&
             (token.bIs("SYS") || bEqualAscii(token.Content(), user)))
        Erase(tokens, at, 2);
    else if (bMatches(tokens, at, {"CASCADE", "CONSTRAINT"}) ||
             bMatches(tokens, at, {"CASCADE", "CONSTRAINTS"}))
        Erase(tokens, at, 2);
    else if (bMatches(tokens, at, {"FETCH", "FIRST"}) && bMatches(tokens, at + 3, {"ROWS", "ONLY"}) &&
             tokens[at + 2].text.find_first_not_of("0123456789") == std::string::npos)
        Replace(tokens, at, 5, TokenKind::Word, "LIMIT " + tokens[at + 2].text);
}

void TranslateTop(Tokens& tokens, size_t at) {
    // TOP counts only behind SELECT, DISTINCT or ALL and before a plain number, so a column called
    // TOP is left alone.
    if (at == 0 || at + 1 == tokens.size() || !bIsOneOf(tokens[at - 1], {"SELECT", "DISTINCT", "ALL"}) ||
        tokens[at + 1].text.find_first_not_of("0123456789") != std::string::npos)
        return;
    // LIMIT belongs at the end of the same query: SELECT TOP 5 a FROM t; becomes SELECT a FROM t
    // LIMIT 5; and in a subquery it goes before the closing bracket. Inserting comes first, while
    // the number is still there to be read; it happens behind TOP, so the position of TOP still
    // holds for Erase.
    tokens.insert(tokens.begin() + nEndOfLevel(tokens, at),
                  {TokenKind::Word, "LIMIT " + tokens[at + 1].text, " "});
    Erase(tokens, at, 2);
}

// "BIGINT IDENTITY" and "COUNTER" as the type of a column, with the PRIMARY KEY that may follow.
void TranslateIdentity(Tokens& tokens, size_t at) {
    // As a type, COUNTER stands two tokens after the bracket or comma that begins the column. A
    // column that is itself named COUNTER stands one token after it and is not matched.
    const bool counter = tokens[at].bIs("COUNTER") && at > 1 && bIsOneOf(tokens[at - 2], {"(", ","});
    if (!tokens[0].bIs("CREATE") || (!counter && !bMatches(tokens, at + 1, {"IDENTITY"})) ||
        !tokens[at].bIsName())
        return;
    size_t count = counter ? 1 : 2;
    // For BIGINT IDENTITY(1,1) the count grows from 2 to 7, through the closing bracket, and
    // PRIMARY KEY makes it 9. The limit by size covers a bracket that is never closed.
    if (bMatches(tokens, at + count, {"("}))
        count = std::min(nEndOfLevel(tokens, at + count + 1) + 1, tokens.size()) - at;
    if (bMatches(tokens, at + count, {"PRIMARY", "KEY"}))
        count += 2;
    Replace(tokens, at, count, TokenKind::Word,
            std::string(kSqliteTraits.identityDeclarations[tokens[at].bIs("BIGINT")].text));
}

// SQLite takes a name in double quotes for a text when there is no such column, where any other engine fails.
// Back quotes are strict, but its driver looks inside them for markers and escapes.
void Requote(Token& name) {
    // [Order Details] becomes `Order Details`, while a name such as net/gross is left to
    // QuoteName.
    const std::string content = name.Content();
    name.text = content.find_first_of("`?{};'\"-/") == content.npos ? '`' + content + '`'
                                                                    : kSqliteTraits.QuoteName(content);
}

// The first token of the column or call that ends at the given one.
size_t nStartOfOperand(const Tokens& tokens, size_t last) {
    size_t first = last;
    if (tokens[last].bIs(")")) {
        for (int depth = 1; depth > 0 && first > 0;) {
            --first;
            depth += tokens[first].bIs(")") - tokens[first].bIs("(");
        }
        // A word directly before the bracket is the function called, so for MAX(d) the operand
        // starts at MAX. With a blank between, as in AND (d), the word is taken as a keyword and
        // left out.
        return first > 0 && tokens[first].lead.empty() && tokens[first - 1].kind == TokenKind::Word
                   ? first - 1
                   : first;
    }
    while (first > 1 && tokens[first - 1].bIs("."))
        first -= 2;
    return first;
}

// Changes the texts instead of inserting tokens, so the positions held by the caller stay valid.
// Both ends may be the same token.
void WrapAsDay(Tokens& tokens, size_t first, size_t last) {
    tokens[first].text.insert(0, "julianday(");
    tokens[last].text += ')';
}

// Moments are texts here, and one moment has many spellings: so they are compared as day numbers.
void CompareMomentsByValue(Tokens& tokens) {
    for (size_t at = 2; at < tokens.size(); ++at) {
        if (tokens[at].kind != TokenKind::Moment)
            continue;
        // Looks past one opening bracket, as in d = ('...'). Starting the loop at 2 ensures that
        // an operand can stand before the sign.
        const size_t sign = tokens[at - 1].bIs("(") && at > 2 ? at - 2 : at - 1;
        if (!bIsOneOf(tokens[sign], {"=", "<", ">", "<=", ">=", "<>", "!=", "BETWEEN"}))
            continue;
        if (tokens[sign].bIs("BETWEEN")) {
            // Both bounds must be wrapped along with the operand, or a day number would be
            // compared with a text. The upper bound is not wrapped again when the loop reaches it,
            // because AND stands before it.
            const auto upper = std::find_if(tokens.begin() + at + 1, tokens.end(), [](const Token& token) {
                return token.kind == TokenKind::Moment;
            });
            if (upper == tokens.end())
                continue;
            WrapAsDay(tokens, upper - tokens.begin(), upper - tokens.begin());
        }
        // In d NOT BETWEEN the operand ends before the NOT.
        const size_t last = tokens[sign - 1].bIs("NOT") && sign > 1 ? sign - 2 : sign - 1;
        WrapAsDay(tokens, nStartOfOperand(tokens, last), last);
        WrapAsDay(tokens, at, at);
    }
}

// In the SET list of an UPDATE "=" assigns, so its moments are plain texts.
void KeepAssignedMoments(Tokens& tokens) {
    int depth = 0;
    for (Token& token : tokens) {
        depth += token.bIs("(") - token.bIs(")");
        // Only a WHERE outside all brackets ends the SET list; one in a subquery does not. Without
        // any, every moment of the statement becomes a text.
        if (depth == 0 && token.bIs("WHERE"))
            return;
        if (token.kind == TokenKind::Moment)
            token.kind = TokenKind::Text;
    }
}

}  // namespace

void TranslateForSqlite(Tokens& tokens, Dialect dialect, std::string_view user) {
    const bool hasTop = dialect == Dialect::Jet || dialect == Dialect::SqlServer;
    // A step that removes tokens leaves a new one in their place, which must be looked at too.
    for (size_t at = 0; at < tokens.size();) {
        const size_t countBefore = tokens.size();
        if (tokens[at].bIs("{"))
            TranslateEscape(tokens, at);
        else if (bMatches(tokens, at, {"N", kAnyText}) && tokens[at + 1].lead.empty())
            Erase(tokens, at, 1);
        else if (dialect == Dialect::Oracle)
            TranslateOracle(tokens, at, user);
        else if (dialect == Dialect::SqlServer && tokens[at].bIs("PERSISTED"))
            tokens[at].text = "STORED";
        else if (hasTop && tokens[at].bIs("TOP"))
            TranslateTop(tokens, at);
        else if (hasTop)
            TranslateIdentity(tokens, at);
        // Stays in place when the count has changed. Each such step leaves fewer tokens than
        // before, so the loop ends.
        at += tokens.size() == countBefore;
    }
    for (Token& token : tokens) {
        if (token.kind == TokenKind::QuotedName)
            Requote(token);
    }
    // Must come before the comparison step, which would otherwise wrap the assigned column as an
    // operand of "=".
    if (bMatches(tokens, 0, {"UPDATE"}))
        KeepAssignedMoments(tokens);
    CompareMomentsByValue(tokens);
}

}  // namespace ov::testbed::provider
