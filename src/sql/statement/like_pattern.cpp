/*
 * Converts LIKE patterns between the host's form and the forms that databases take. EscapeLikeText
 * makes a host pattern from plain text, NormaliseLikePattern pairs every escape character in one,
 * and the two bracketing functions rewrite patterns for databases that read brackets. Each builds
 * a new text.
 */
#include "sql/statement/like_pattern.h"

#include <algorithm>
#include <string>

#include "sql/connection/connection_base.h"

namespace ov {

namespace {

// Backwards, so that the quote of \\' pairs with the backslash next to it.
std::u16string RestoreQuotes(TextView pattern) {
    // Both it''s and it\'s become it's. Three quotes in a row become two, as the last pairs with
    // the one before it.
    std::u16string restored;
    for (size_t at = pattern.size(); at-- > 0;) {
        restored += pattern[at];
        if (pattern[at] == u'\'' && at > 0 && (pattern[at - 1] == u'\'' || pattern[at - 1] == u'\\'))
            --at;
    }
    std::reverse(restored.begin(), restored.end());
    return restored;
}

// A provider that names no brackets is given those of Jet.
CWideString Bracketed(char16_t wildcard, TextView prefix, TextView spelling, TextView suffix) {
    if (prefix.empty() && suffix.empty())
        return Concat(u'[', wildcard, u']');
    return spelling.empty() ? Concat(prefix, wildcard, suffix) : Concat(prefix, spelling, suffix);
}

}  // namespace

// The text 5%_it's becomes 5\%\_it''s.
CWideString EscapeLikeText(TextView text) {
    CWideString pattern;
    for (const char16_t character : text) {
        if (character == u'\'')
            pattern += character;
        else if (character == kDefaultLikeEscape || character == u'%' || character == u'_')
            pattern += kDefaultLikeEscape;
        pattern += character;
    }
    return pattern;
}

CWideString NormaliseLikePattern(TextView pattern, char16_t escape) {
    const std::u16string text = RestoreQuotes(pattern);
    CWideString normal;
    for (size_t at = 0; at < text.size(); ++at) {
        normal += text[at];
        if (text[at] != escape)
            continue;
        // At the last character this reads the string's terminating null, which std::u16string
        // allows. With a backslash as escape, a\b becomes a\\b, a final backslash is doubled, and
        // 5\% stays as it is.
        const char16_t next = text[at + 1];
        normal += next == u'%' || next == u'_' || next == escape ? text[++at] : escape;
    }
    return normal;
}

CWideString BracketEscapedWildcards(TextView pattern, char16_t escape, const LikeLiterals& literals) {
    CWideString converted;
    for (size_t at = 0; at < pattern.size(); ++at) {
        // A final escape character has nothing to escape and is copied. Otherwise, with Jet's
        // brackets, 5\% becomes 5[%] and a doubled escape becomes a single one.
        if (pattern[at] != escape || at + 1 == pattern.size()) {
            converted += pattern[at];
            continue;
        }
        const char16_t next = pattern[++at];
        if (next == u'%')
            converted += Bracketed(next, literals.percentPrefix, literals.percent, literals.percentSuffix);
        else if (next == u'_')
            converted +=
                Bracketed(next, literals.underscorePrefix, literals.underscore, literals.underscoreSuffix);
        else
            converted += next == escape ? Concat(next) : Concat(escape, next);
    }
    return converted;
}

CWideString BracketOpeningBrackets(TextView pattern, char16_t escape) {
    // a[b becomes a[[]b, a set that holds only the bracket. A bracket that is itself the escape
    // character is left alone.
    CWideString converted;
    for (const char16_t character : pattern) {
        converted += character;
        if (character == u'[' && character != escape)
            converted += u"[]";
    }
    return converted;
}

}  // namespace ov
