#include "sql/connection/sql_scanner.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"

namespace ov {

namespace {

// The length of the quoted run that the text starts with. A doubled closing quote does not end it.
size_t nQuotedLength(TextView text, size_t openingLength, TextView closing, bool backslashEscapes) {
    size_t at = openingLength;
    while (at < text.size()) {
        if (backslashEscapes && text[at] == u'\\') {
            at += 2;
        } else if (text.substr(at).starts_with(closing)) {
            at += closing.size();
            if (!text.substr(at).starts_with(closing))
                return at;
            at += closing.size();
        } else {
            ++at;
        }
    }
    return text.size();
}

size_t nLengthThrough(TextView text, TextView closing, size_t from) {
    const size_t at = text.find(closing, from);
    return at == kNotFound ? text.size() : at + closing.size();
}

bool bStartsLineComment(TextView text, const SqlLexicon& lexicon) {
    if (!lexicon.mySqlComments)
        return text.starts_with(u"--");
    return text.starts_with(u'#') || (text.starts_with(u"--") && (text.size() == 2 || text[2] <= u' '));
}

// The length of the white space or the comment that the text starts with.
size_t nGapLength(TextView text, const SqlLexicon& lexicon) {
    if (bStartsLineComment(text, lexicon))
        return nLengthThrough(text, u"\n", 1);
    if (text.starts_with(u"/*"))
        return nLengthThrough(text, u"*/", 2);
    return bIsWhiteSpace(text.front()) ? 1 : 0;
}

size_t nTokenLength(TextView text, const SqlLexicon& lexicon) {
    if (text.front() == u'\'' || text.front() == u'"')
        return nQuotedLength(text, 1, text.substr(0, 1), lexicon.backslashEscapes);
    const IdentifierQuotes quotes = lexicon.quotes.OrStandard();
    if (text.starts_with(quotes.prefix))
        return nQuotedLength(text, quotes.prefix.size(), quotes.suffix, false);
    const auto wordEnd = std::find_if(text.begin(), text.end(), [&](char16_t character) {
        return !bIsWordCharacter(character) || (lexicon.mySqlComments && character == u'#');
    });
    return std::max<size_t>(1, static_cast<size_t>(wordEnd - text.begin()));
}

}  // namespace

bool SqlToken::bIs(TextView keyword) const {
    return bEqualAsciiNoCase(text, keyword);
}

bool SqlToken::bIsNumber() const {
    return std::all_of(text.begin(), text.end(), bIsDigit);
}

bool bIsWordCharacter(char16_t character) {
    // From U+00C0 on, all but these two signs are taken for letters.
    constexpr char16_t kFirstAccentedLetter = 0x00C0;
    constexpr char16_t kTimes = 0x00D7;
    constexpr char16_t kDivide = 0x00F7;
    if (character >= kFirstAccentedLetter)
        return character != kTimes && character != kDivide;
    return bIsAsciiLetter(character) || bIsDigit(character) || TextView(u"_$#@").find(character) != kNotFound;
}

std::vector<SqlToken> ScanSql(TextView sql, const SqlLexicon& lexicon) {
    std::vector<SqlToken> tokens;
    size_t at = 0;
    while (at < sql.size()) {
        const TextView rest = sql.substr(at);
        if (const size_t gap = nGapLength(rest, lexicon)) {
            at += gap;
        } else {
            tokens.push_back({rest.substr(0, nTokenLength(rest, lexicon)), at});
            at = tokens.back().nEnd();
        }
    }
    return tokens;
}

std::vector<SqlToken> ScanOutermost(TextView sql, const SqlLexicon& lexicon) {
    std::vector<SqlToken> outermost;
    size_t depth = 0;
    for (const SqlToken& token : ScanSql(sql, lexicon)) {
        if (depth > 0 && token.bIs(u")"))
            --depth;
        if (depth == 0)
            outermost.push_back(token);
        if (token.bIs(u"("))
            ++depth;
    }
    while (!outermost.empty() && outermost.back().bIs(u";"))
        outermost.pop_back();
    return outermost;
}

bool bStartsWithPhrase(std::span<const SqlToken> tokens, TextView phrase) {
    for (const SqlToken& token : tokens) {
        const size_t blank = phrase.find(u' ');
        if (!token.bIs(phrase.substr(0, blank)))
            return false;
        if (blank == kNotFound)
            return true;
        phrase.remove_prefix(blank + 1);
    }
    return false;
}

size_t nFindPhrase(std::span<const SqlToken> tokens, std::initializer_list<TextView> phrases, size_t from) {
    for (size_t index = 0; index < tokens.size(); ++index) {
        // After a dot, any word is a name.
        if (tokens[index].start < from || (index > 0 && tokens[index - 1].bIs(u".")))
            continue;
        for (const TextView phrase : phrases) {
            if (bStartsWithPhrase(tokens.subspan(index), phrase))
                return index;
        }
    }
    return kNotFound;
}

size_t nFindKeyword(TextView sql, TextView keyword, const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = ScanOutermost(sql, lexicon);
    const size_t index = nFindPhrase(tokens, {keyword});
    return index == kNotFound ? kNotFound : tokens[index].start;
}

bool bHasSetOperator(std::span<const SqlToken> outermost) {
    return nFindPhrase(outermost, {u"UNION", u"INTERSECT", u"EXCEPT", u"MINUS"}) != kNotFound;
}

}  // namespace ov
