#include "sql/connection/identifiers.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"
#include "sql/connection/sql_scanner.h"

namespace ov {

namespace {

// '#' and '@' are letters to some databases only. Where names take back quotes, '#' starts a comment or a
// date; where the two are operators, a '$' after them may start a string.
size_t nPlainPartLength(TextView text, IdentifierQuotes quotes) {
    if (text.empty() || bIsDigit(text.front()) || TextView(u"$@").find(text.front()) != kNotFound)
        return 0;
    const TextView word(text.data(),
                        static_cast<size_t>(std::ranges::find_if_not(text, bIsWordCharacter) - text.begin()));
    const size_t hash = quotes.prefix == u"`" ? word.find(u'#') : kNotFound;
    return std::min({word.size(), hash, word.find(u'$', word.find_first_of(u"#@"))});
}

// 0 unless the text starts with a quoted name that is closed and not empty.
size_t nQuotedPartLength(TextView text, IdentifierQuotes quotes) {
    if (!text.starts_with(quotes.prefix))
        return 0;
    size_t at = quotes.prefix.size();
    while ((at = text.find(quotes.suffix, at)) != kNotFound) {
        at += quotes.suffix.size();
        if (!text.substr(at).starts_with(quotes.suffix))
            return at > quotes.prefix.size() + quotes.suffix.size() ? at : 0;
        at += quotes.suffix.size();
    }
    return 0;
}

template <class PartLength>
size_t nDottedLength(TextView text, PartLength nPartLength) {
    size_t length = nPartLength(text);
    while (length > 0 && length < text.size() && text[length] == u'.') {
        const size_t next = nPartLength(text.substr(length + 1));
        if (next == 0)
            break;
        length += 1 + next;
    }
    return length;
}

// Where brackets are not known to be the quotes they may protect nothing, so they may hold only words.
bool bIsBracketedWords(TextView name) {
    if (name.size() < 3 || name.front() != u'[' || name.back() != u']')
        return false;
    return std::all_of(name.begin() + 1, name.end() - 1,
                       [](char16_t c) { return bIsWordCharacter(c) || c == u' '; });
}

bool bCanGoUnquoted(TextView name, IdentifierQuotes quotes) {
    if (bIsBracketedWords(name))
        return true;
    return nIdentifierLength(name, quotes) == name.size() && !name.starts_with(u'_') &&
           !bEqualAsciiNoCase(name, u"GROUP");
}

}  // namespace

IdentifierQuotes IdentifierQuotes::OrStandard() const {
    if (prefix.empty())
        return {u"\"", u"\""};
    return {prefix, suffix.empty() ? prefix : suffix};
}

CWideString QuoteIdentifier(TextView name, IdentifierQuotes quotes, Quoting quoting) {
    quotes = quotes.OrStandard();
    if (name.starts_with(quotes.prefix) && nIdentifierLength(name, quotes) == name.size())
        return name;
    if (quoting == Quoting::WhenNeeded && bCanGoUnquoted(name, quotes))
        return name;

    CWideString quoted = quotes.prefix;
    for (size_t at = name.find(quotes.suffix); at != kNotFound; at = name.find(quotes.suffix)) {
        at += quotes.suffix.size();
        quoted += name.substr(0, at);
        quoted += quotes.suffix;
        name.remove_prefix(at);
    }
    return quoted + name + quotes.suffix;
}

bool bIsPlainIdentifier(TextView name) {
    return !name.empty() &&
           nDottedLength(name, [](TextView part) { return nPlainPartLength(part, {}); }) == name.size();
}

size_t nIdentifierLength(TextView text, IdentifierQuotes quotes) {
    quotes = quotes.OrStandard();
    return nDottedLength(text, [&](TextView part) {
        return std::max(nQuotedPartLength(part, quotes), nPlainPartLength(part, quotes));
    });
}

}  // namespace ov
