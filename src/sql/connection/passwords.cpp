#include "sql/connection/passwords.h"

#include <algorithm>

#include "foundation/text/quoted_text.h"
#include "foundation/text/text_helpers.h"

namespace ov {

namespace {

constexpr TextView kMask = u"***";

bool bIsSecretKey(TextView key) {
    key = TrimTrailingWhiteSpace(key);
    const auto bEndsWith = [&](TextView end) {
        return key.size() >= end.size() && bEqualAsciiNoCase(key.substr(key.size() - end.size()), end);
    };
    return bEndsWith(u"Password") || bEndsWith(u"PWD");
}

// The character that closes a value which starts like this; 0 for a value that is not quoted.
char16_t nClosingQuote(TextView value) {
    if (value.starts_with(u'{'))
        return u'}';
    return value.starts_with(u'"') || value.starts_with(u'\'') ? value.front() : u'\0';
}

// Takes a quoted value off the front of the text, and gives its content with doubled quotes single.
CWideString TakeQuoted(TextView& text, char16_t closing) {
    CWideString content;
    size_t at = 1;
    for (; at < text.size(); ++at) {
        if (text[at] == closing && (++at == text.size() || text[at] != closing))
            break;
        content += text[at];
    }
    text.remove_prefix(at);
    return content;
}

}  // namespace

CWideString MaskPasswords(TextView options) {
    CWideString masked;
    bool inBareValue = false;
    for (size_t equals = options.find(u'='); equals != kNotFound; equals = options.find(u'=')) {
        const TextView key = options.substr(0, equals);
        const bool secret = bIsSecretKey(key);
        inBareValue = inBareValue && key.find(u';') == kNotFound;
        const TextView value = TrimLeadingWhiteSpace(options.substr(equals + 1));
        masked += options.substr(0, options.size() - value.size());
        options = value;

        // Inside another key's bare value a quote may be a mere character, and pair with one of a later
        // password. So nobody can tell where a secret that starts there ends.
        const char16_t closing = nClosingQuote(options);
        if (secret && closing && inBareValue)
            return masked + kMask;
        if (secret) {
            if (closing)
                TakeQuoted(options, closing);
            options.remove_prefix(std::min(options.find(u';'), options.size()));
            masked += kMask;
        } else if (closing && closing != u'}' && !inBareValue) {
            masked += EncloseInQuotes(MaskPasswords(TakeQuoted(options, closing)), closing);
        } else {
            inBareValue = true;
        }
    }
    return masked + options;
}

}  // namespace ov
