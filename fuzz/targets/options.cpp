// Texts of the form "key=value;": the module's settings, and the connection string that it builds.
#include "foundation/text/option_text.h"
#include "fuzz/targets/targets.h"
#include "oledb/ado/connection_string.h"
#include "sql/connection/connection_settings.h"
#include "sql/connection/passwords.h"
#include "testbed/ado/database/connection_string.h"
#include "testbed/host/connection_description.h"
#include "testbed/values/script_value.h"

namespace ov::fuzz {
namespace {

using testbed::Narrow;

void CheckExtraction(TextView options, TextView key) {
    // ExtractOption cuts the option out of the text it is given, so it works on a copy and
    // `options` stays whole for the comparisons.
    CWideString rest = options;
    const std::optional<CWideString> value = ExtractOption(rest, key);
    Require(value == ReadOption(options, key), "taking an option gives what reading it gives", options);
    // The sum must be strictly smaller because the equals sign goes as well. When "a=1;b=2" loses
    // "a" and "b=2" is left, 3 + 1 + 1 is less than 7.
    Require(value ? rest.nLength() + key.size() + value->nLength() < options.size() : rest == options,
            "just an option that is found is cut out", options);
    Require(!value || value->nFindChar(u';') == kNotFound, "a value ends at its semicolon", options);

    const auto description =
        MakeRef<testbed::ConnectionDescription>(testbed::ConnectionSettings{.extendedInfo = Narrow(options)});
    Require(ConnectionSettings::Read(*description).extendedInfo.nLength() <= options.size(),
            "reading the settings adds nothing for the provider", options);
    // The results of these two calls are not checked; they just have to cope with any text.
    MaskPasswords(options);
    CConnectionPasswords(key, {options}).Conceal(options);
}

// A provider ignores the blanks around a value that has no quotes.
std::string WithoutOuterBlanks(std::string text) {
    // If the text is all blanks, npos makes this erase everything, and the next line then works on
    // an empty string.
    text.erase(0, text.find_first_not_of(' '));
    return text.erase(text.find_last_not_of(' ') + 1);
}

void CheckConnectionString(TextView user, TextView password, TextView catalog) {
    ConnectionParameters parameters{
        .provider = u"SQLOLEDB", .initialCatalog = catalog, .user = user, .password = password};
    const ProviderQuirks quirks = ResolveParameters(parameters).quirks;
    const CWideString text = BuildConnectionString(parameters, quirks);

    auto settings = testbed::provider::ParseConnectionString(Narrow(text));
    // Looking up a key that is missing adds it with an empty value, so a parameter left out of the
    // string compares equal to an empty one.
    for (const auto& [key, given] : {std::pair{"USER ID", user}, {"INITIAL CATALOG", catalog}}) {
        Require(WithoutOuterBlanks(settings[key]) == WithoutOuterBlanks(Narrow(given)),
                "a value reaches the provider whole", text);
    }
    // Blanks are part of a password, so unlike the user and the catalog it is compared untrimmed.
    Require(settings["PASSWORD"] == Narrow(password), "a password reaches the provider with its blanks",
            text);
    // The four are the provider and the three keys looked up above. This has to come after those
    // lookups, which add any that were missing. A fifth key would mean that a value had broken out
    // of its place.
    Require(settings.size() == 4 && settings["PROVIDER"] == "SQLOLEDB", "no value adds a key", text);

    const auto shown = [&](TextView secret) {
        return MaskPasswords(BuildConnectionString({.user = user, .password = secret}, quirks));
    };
    // Both passwords start with "x", so neither is empty. The masked texts must be equal, so not
    // even the length of the password may show.
    Require(shown(Concat(u"x", password)) == shown(u"x"), "what is shown tells nothing of the password",
            text);
}

}  // namespace

void FuzzOptions(Input& input) {
    const CWideString first = input.Text();
    const CWideString second = input.Text();
    const CWideString third = input.Text();
    // The second text is the key to look for, and an empty key names no option. It serves again
    // below as the password.
    if (!second.bIsEmpty())
        CheckExtraction(first, second);
    CheckConnectionString(first, second, third);
}

}  // namespace ov::fuzz
