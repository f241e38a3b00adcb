#include "testbed/ado/database/engine.h"

#include <algorithm>

#include "platform/oledb.h"

namespace ov::testbed::provider {
namespace {

std::string Enclose(std::string_view text, char quote, bool doubleBackslashes) {
    std::string quoted(1, quote);
    for (const char character : text) {
        if (character == quote || (doubleBackslashes && character == '\\'))
            quoted += character;
        quoted += character;
    }
    return quoted += quote;
}

}  // namespace

std::string EngineTraits::QuoteName(std::string_view name) const {
    return Enclose(name, nameQuote, false);
}

// No driver takes a zero inside a statement, so a text ends at its first.
std::string EngineTraits::QuoteText(std::string_view text) const {
    return Enclose(text.substr(0, text.find('\0')), '\'', backslashEscapes);
}

std::string EngineTraits::QuoteBytes(std::string_view bytes) const {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string literal = bytesPrefix;
    literal.reserve(literal.size() + 2 * bytes.size() + 1);
    for (const unsigned char byte : bytes) {
        literal += kDigits[byte / 16];
        literal += kDigits[byte % 16];
    }
    return literal += '\'';
}

const EngineTraits& TraitsOf(Engine engine) {
    switch (engine) {
        case Engine::PostgreSql: return kPostgreSqlTraits;
        case Engine::MariaDb: return kMariaDbTraits;
        case Engine::Sqlite: break;
    }
    return kSqliteTraits;
}

com::HResult nResultOfState(std::string_view sqlState) {
    constexpr std::pair<std::string_view, com::HResult> kResults[] = {
        {"22", oledb::kErrorsOccurred},      {"23", oledb::kIntegrityViolation},
        {"25006", oledb::kPermissionDenied}, {"42S01", oledb::kDuplicateTable},
        {"42S02", oledb::kNoTable},          {"42S21", oledb::kDuplicateColumn},
        {"42", oledb::kErrorsInCommand},
    };
    for (const auto& [prefix, result] : kResults) {
        if (sqlState.starts_with(prefix))
            return result;
    }
    return com::kFail;
}

std::string FillPattern(std::string_view pattern,
                        std::initializer_list<std::pair<char, std::string_view>> values) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at] == '$' && at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const auto& entry) { return entry.first == letter; });
        if (value == values.end()) {
            text += pattern[at];
        } else {
            text += value->second;
            ++at;
        }
    }
    return text;
}

}  // namespace ov::testbed::provider
