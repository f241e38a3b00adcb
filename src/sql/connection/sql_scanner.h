// Just enough reading of SQL text to find its keywords without being misled by what stands in a string,
// a quoted name, a comment or a sub-query.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "ov/text_view.h"
#include "sql/connection/identifiers.h"

namespace ov {

// What differs between databases in how a text falls into tokens.
struct SqlLexicon {
    IdentifierQuotes quotes = {};   // besides the double quote
    bool backslashEscapes = false;  // inside strings
    bool mySqlComments = false;     // "#" starts one too, and "--" only before white space
};

// A word or a number, a string or a quoted name with its quotes, or one other character.
struct SqlToken {
    TextView text;
    size_t start = 0;

    size_t nEnd() const { return start + text.size(); }
    bool bIs(TextView keyword) const;
    bool bIsNumber() const;
};

// Whether two characters side by side would be read as part of one word.
bool bIsWordCharacter(char16_t character);

// White space and comments give no tokens. A string or a comment that is not closed runs to the end.
std::vector<SqlToken> ScanSql(TextView sql, const SqlLexicon& lexicon);

// The tokens of the statement itself: of a parenthesis only its two ends, and no final semicolons.
std::vector<SqlToken> ScanOutermost(TextView sql, const SqlLexicon& lexicon);

// Whether the tokens begin with the words of the phrase, such as "ORDER BY".
bool bStartsWithPhrase(std::span<const SqlToken> tokens, TextView phrase);

// The index of the first token, at or after position `from` of the text, at which one of the phrases
// begins; kNotFound without one.
size_t nFindPhrase(std::span<const SqlToken> tokens, std::initializer_list<TextView> phrases,
                   size_t from = 0);

// The position of the keyword in the statement itself, outside all parentheses, or kNotFound.
size_t nFindKeyword(TextView sql, TextView keyword, const SqlLexicon& lexicon);

// Whether several SELECTs are joined by UNION or the like.
bool bHasSetOperator(std::span<const SqlToken> outermost);

}  // namespace ov
