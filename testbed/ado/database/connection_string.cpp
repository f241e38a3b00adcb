/*
 * Reads a connection string into settings and works out which provider, data source and user it
 * means. ResolveConnectionString runs the steps in order: it parses the text, checks the provider,
 * finds the source, and compares the login. TakeValue shares its text with the parsing loop and
 * moves it forward past each value. Values that are missing and values that are empty are treated
 * alike from there on.
 */
#include "testbed/ado/database/connection_string.h"

#include <algorithm>
#include <map>

#include "testbed/ado/failure.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

using Settings = std::map<std::string, std::string>;

[[noreturn]] void ThrowMalformed() {
    throw Failure(com::kInvalidArgument, "The connection string is malformed.");
}

// A text of nothing but spaces comes out empty: the prefix takes it all, and then npos + 1 is 0.
std::string_view Trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Leaves the text at the semicolon that follows the value.
std::string TakeValue(std::string_view& text) {
    text = Trimmed(text);
    if (text.find_first_of("\"'{") != 0) {
        const std::string_view value = text.substr(0, text.find(';'));
        text.remove_prefix(value.size());
        return std::string(Trimmed(value));
    }
    const char closing = text[0] == '{' ? '}' : text[0];
    std::string value;
    for (size_t at = 1; at < text.size(); ++at) {
        // The increment steps past the closing character. If the same one follows, it was doubled,
        // and the loop goes on to add it once: 'it''s' gives it's.
        if (text[at] == closing && (++at == text.size() || text[at] != closing)) {
            text = Trimmed(text.substr(at));
            // After the closing character only spaces may come before the semicolon or the end.
            // Other text, like a quote left open, ends in ThrowMalformed.
            if (!text.empty() && text[0] != ';')
                break;
            return value;
        }
        value += text[at];
    }
    ThrowMalformed();
}

std::string FirstOf(const Settings& settings, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // An empty value does not stop the search, so the next key gets its turn; the order of the
        // keys is their rank.
        if (const auto found = settings.find(key); found != settings.end() && !found->second.empty())
            return found->second;
    }
    return {};
}

DataSource FindSource(const Settings& settings) {
    const std::string name = FirstOf(settings, {"DATA SOURCE", "DSN"});
    const std::string catalog = FirstOf(settings, {"INITIAL CATALOG", "DATABASE"});
    if (std::optional<DataSource> source = FindDataSource(name)) {
        // For SQLite the catalog is ignored and the source keeps its own database.
        if (source->engine != Engine::Sqlite && !catalog.empty())
            source->database = catalog;
        return *source;
    }
    const std::string& path = name.empty() ? catalog : name;
    // A name that is not a known source counts as a database path only if it has a dot or a slash:
    // "data/shop.db" passes, "shop" fails.
    if (path.find_first_of("./\\") == path.npos)
        throw Failure(com::kFail, "The data source '" + name + "' was not found.", "IM002");
    return {.database = path, .driverName = FirstOf(settings, {"DRIVER"})};
}

}  // namespace

Settings ParseConnectionString(std::string_view text) {
    Settings settings;
    for (;;) {
        text.remove_prefix(std::min(text.find_first_not_of("; "), text.size()));
        if (text.empty())
            return settings;
        const size_t sign = text.find_first_of("=;");
        // A semicolon before the equals sign means a key without a value. Later equals signs
        // belong to the value, so "A=b=c" sets A to "b=c".
        if (sign == text.npos || text[sign] != '=')
            ThrowMalformed();
        const std::string key = UpperAscii(Trimmed(text.substr(0, sign)));
        text.remove_prefix(sign + 1);
        settings[key] = TakeValue(text);
    }
}

Destination ResolveConnectionString(std::string_view text) {
    const Settings settings = ParseConnectionString(text);
    const std::string provider = FirstOf(settings, {"PROVIDER"});
    // Checked before the source is looked up, so when both are unknown the error is about the
    // provider.
    if (!FindPersonality(provider, {}))
        throw Failure(ado::ErrorNumber::ProviderNotFound,
                      "The provider '" + provider + "' is not installed.");

    const DataSource source = FindSource(settings);
    const std::string user = FirstOf(settings, {"USER ID", "UID"});
    // The login is compared only for a source that has a user. A password left out counts as an
    // empty one.
    if (!source.user.empty() &&
        (user != source.user || FirstOf(settings, {"PASSWORD", "PWD"}) != source.password))
        throw Failure(oledb::kAuthenticationFailed, "The login of user '" + user + "' failed.", "28000");
    return {*FindPersonality(provider, source.driverName), source, user};
}

}  // namespace ov::testbed::provider
