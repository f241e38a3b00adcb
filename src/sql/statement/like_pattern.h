// The text of LIKE patterns, between the host's way of writing them and each database's.
#pragma once

#include "foundation/text/wide_string.h"

namespace ov {

struct LikeLiterals;

inline constexpr char16_t kDefaultLikeEscape = u'\\';

// The host's pattern that matches this text and nothing else.
CWideString EscapeLikeText(TextView text);

// The host's pattern as SQL means it: its escaped quotes are plain quotes again, and an escape character
// that escapes nothing stands for itself.
CWideString NormaliseLikePattern(TextView pattern, char16_t escape);

// For a provider with no escape character, which takes a wildcard literally when it is bracketed.
CWideString BracketEscapedWildcards(TextView pattern, char16_t escape, const LikeLiterals& literals);

// For a database on which "[" would open a set of characters.
CWideString BracketOpeningBrackets(TextView pattern, char16_t escape);

}  // namespace ov
