#pragma once

#include <initializer_list>
#include <vector>

#include "foundation/text/wide_string.h"
#include "ov/text_view.h"

namespace ov {

// A "key=value;" text fit to be shown: the value of every key that ends in Password or PWD is
// replaced by asterisks, also inside the quoted value of another key.
CWideString MaskPasswords(TextView options);

// The passwords that one connection was given: its login's own, and the values of the password keys in
// its other texts. Every text that the connection hands out passes through here, for a provider may
// repeat what it was given in its own words. Upper-casing goes through the host.
class CConnectionPasswords {
public:
    CConnectionPasswords() = default;
    CConnectionPasswords(TextView login, std::initializer_list<TextView> options);

    // Each occurrence of a password, in any case of letters, becomes asterisks.
    CWideString Conceal(TextView text) const;
    // The same for a "key=value;" text, whose password keys are masked as well.
    CWideString ConcealOptions(TextView options) const;

private:
    std::vector<CWideString> m_passwords;  // upper-cased, the longest first
};

}  // namespace ov
