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

// A bare value as a provider reads it: up to the next semicolon, without the blanks at its end.
TextView BareValue(TextView text) {
    return TrimTrailingWhiteSpace(text.substr(0, text.find(u';')));
}

void Keep(std::vector<CWideString>* found, TextView password) {
    if (found && !password.empty())
        found->emplace_back(password);
}

// Masks the values of the password keys, and adds each of them to `found` when it is given.
CWideString MaskAndFind(TextView options, std::vector<CWideString>* found) {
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
        // password. So nobody can tell where a secret that starts there ends: it may be either.
        const char16_t closing = nClosingQuote(options);
        if (secret && closing && inBareValue) {
            if (found) {
                TextView quoted = options;
                Keep(found, TakeQuoted(quoted, closing));
                Keep(found, BareValue(options));
                MaskAndFind(options.substr(std::min(options.find(u';'), options.size())), found);
            }
            return masked + kMask;
        }
        if (secret) {
            Keep(found, closing ? TakeQuoted(options, closing) : CWideString(BareValue(options)));
            options.remove_prefix(std::min(options.find(u';'), options.size()));
            masked += kMask;
        } else if (closing && closing != u'}' && !inBareValue) {
            masked += EncloseInQuotes(MaskAndFind(TakeQuoted(options, closing), found), closing);
        } else {
            inBareValue = true;
        }
    }
    return masked + options;
}

}  // namespace

CWideString MaskPasswords(TextView options) {
    return MaskAndFind(options, nullptr);
}

CConnectionPasswords::CConnectionPasswords(TextView login, std::initializer_list<TextView> options) {
    Keep(&m_passwords, login);
    for (const TextView text : options)
        MaskAndFind(text, &m_passwords);
    // A provider may repeat a connection string as it was written, with each quote inside a value doubled.
    for (size_t index = 0, count = m_passwords.size(); index < count; ++index) {
        for (const char16_t quote : {u'"', u'\'', u'}'}) {
            if (m_passwords[index].nFind(TextView(&quote, 1)) == kNotFound)
                continue;
            const CWideString quoted = EncloseInQuotes(m_passwords[index], quote);
            m_passwords.emplace_back(quoted.Mid(1, quoted.nLength() - 2));
        }
    }
    for (CWideString& password : m_passwords)
        password.MakeUpper();
    // A password that holds another is masked first, so that nothing of it is left around the other's mask.
    std::ranges::sort(m_passwords, std::ranges::greater(), &CWideString::nLength);
}

CWideString CConnectionPasswords::Conceal(TextView text) const {
    CWideString shown(text);
    for (const CWideString& password : m_passwords) {
        CWideString upper = shown;
        upper.MakeUpper();
        if (upper.nFind(password) == kNotFound)
            continue;
        CWideString rest;
        size_t from = 0;
        for (size_t at = upper.nFind(password); at != kNotFound; at = upper.nFind(password, from)) {
            rest += shown.Mid(from, at - from);
            rest += kMask;
            from = at + password.nLength();
        }
        rest += shown.Mid(from);
        shown = std::move(rest);
    }
    return shown;
}

CWideString CConnectionPasswords::ConcealOptions(TextView options) const {
    return Conceal(MaskPasswords(options));
}

}  // namespace ov
