/*
 * Builds the table of installed providers and looks up the personality for a connection. Each
 * builder starts from Usual and changes what differs. FindPersonality copies the matching entry,
 * fits the bridge to its ODBC driver, and then runs the changes of the CScopedPersonality objects
 * alive at that moment, oldest first.
 */
#include "testbed/ado/personality.h"

#include <mutex>

#include "testbed/ado/utf8.h"

namespace ov::testbed {
namespace {

using ado::CursorOption;
using ado::CursorType;
using ado::DataType;
using oledb::Literal;

// Held while the changes run as well, so a change must not look up a personality or make or
// destroy a CScopedPersonality: the mutex is not recursive.
std::mutex changesLock;
// Points into living CScopedPersonality objects. They cannot be copied or moved, so the addresses
// hold until the destructor removes them.
std::vector<const std::function<void(Personality&)>*> changes;

Personality Usual(const char* name, const char* description) {
    // Fields not named here keep their defaults, among them the engine's dialect and keyset
    // cursors on the server. No quote suffix is given either.
    return {
        .name = name,
        .description = description,
        .literals = {{Literal::QuotePrefix, "\""},
                     {Literal::LikePercent, "%"},
                     {Literal::LikeUnderscore, "_"}},
        .refusedColumnTypes = {DataType::Date, DataType::Currency},
    };
}

Personality Jet(const char* name, const char* description) {
    Personality jet = Usual(name, description);
    jet.dialect = Dialect::Jet;
    // Usual leaves the server rules set, so they can be used without a test. The two options are
    // added to the usual ones.
    jet.server->options |= OptionBits(CursorOption::Seek, CursorOption::Index);
    jet.literals[Literal::QuotePrefix] = jet.literals[Literal::QuoteSuffix] = "`";
    // Replaces the list from Usual instead of adding to it, so Date and Currency are not refused
    // here.
    jet.refusedColumnTypes = {
        DataType::TinyInt, DataType::UnsignedSmallInt, DataType::UnsignedInt, DataType::BigInt,
        DataType::Char,    DataType::VarChar,          DataType::LongVarChar, DataType::DBDate,
        DataType::DBTime,  DataType::DBTimeStamp};
    jet.shownTypes = {{DataType::DBDate, DataType::Date},
                      {DataType::DBTime, DataType::Date},
                      {DataType::DBTimeStamp, DataType::Date}};
    jet.identity = IdentityRule::NumberedAtAddNew;
    return jet;
}

Personality SqlServer(const char* name, const char* description) {
    Personality server = Usual(name, description);
    server.dialect = Dialect::SqlServer;
    server.server->keepsDeletedRows = true;
    server.literals[Literal::QuotePrefix] = "[";
    server.literals[Literal::QuoteSuffix] = "]";
    // Also a replacement: Date stays refused, Currency does not.
    server.refusedColumnTypes = {DataType::TinyInt, DataType::UnsignedSmallInt, DataType::UnsignedInt,
                                 DataType::Date,    DataType::DBDate,           DataType::DBTime};
    server.identity = IdentityRule::RefusesValue;
    return server;
}

Personality Oracle(const char* name, const char* description, const CursorRules& serverCursors) {
    Personality oracle = Usual(name, description);
    oracle.dialect = Dialect::Oracle;
    // Replaces the rules as a whole, so the keyset type from Usual is lost. Empty braces from the
    // caller mean a static cursor with the usual options.
    oracle.server = serverCursors;
    oracle.shownTypes = {{DataType::DBDate, DataType::DBTimeStamp}};
    oracle.hasIdentityProperties = false;
    return oracle;
}

Personality MySql(const char* name, const char* description) {
    Personality mysql = Usual(name, description);
    mysql.dialect = Dialect::MySql;
    // Fresh rules again, hence static instead of keyset cursors, with Find masked out of the usual
    // options.
    mysql.server = CursorRules{.options = kUsualOptions & ~OptionBits(CursorOption::Find)};
    mysql.literals[Literal::QuotePrefix] = "`";
    return mysql;
}

// Knows as little as a provider may.
Personality Plain(const char* name, const char* description) {
    Personality plain = Usual(name, description);
    // Only the position is withheld; countsRows keeps its default of true.
    plain.server->knowsPosition = false;
    plain.knowsActualSize = false;
    plain.literals.clear();
    plain.hasIdentityProperties = false;
    return plain;
}

// Looks for words anywhere in the name, in any ASCII case: "Microsoft Access Driver (*.mdb)" gives
// Jet. A name without a known word keeps the engine's dialect. Only the dialect and the quote
// prefix change; cursor rules and refused types stay those of the bridge.
void SpeakAsDriver(Personality& bridge, std::string_view driverName) {
    const std::string driver = UpperAscii(driverName);
    const auto names = [&](const char* word) { return driver.find(word) != driver.npos; };
    if (names("ACCESS"))
        bridge.dialect = Dialect::Jet;
    else if (names("SQL SERVER"))
        bridge.dialect = Dialect::SqlServer;
    else if (names("ORACLE"))
        bridge.dialect = Dialect::Oracle;
    else if (names("MYSQL") || names("MARIADB"))
        bridge.dialect = Dialect::MySql;

    if (bridge.dialect == Dialect::Jet || bridge.dialect == Dialect::MySql)
        bridge.literals[Literal::QuotePrefix] = "`";
}

// Without its version: "Microsoft.Jet.OLEDB.4.0" and "microsoft.jet.oledb.3.51" have the same stem.
std::string Stem(std::string_view provider) {
    // Cuts trailing digits and dots, even where they belong to the name: "IBMDADB2" becomes
    // "IBMDADB". That does no harm as long as both sides of a comparison are stems and no two
    // installed providers share one. A name of nothing but digits and dots gives an empty stem.
    return UpperAscii(provider.substr(0, provider.find_last_not_of("0123456789.") + 1));
}

}  // namespace

CScopedPersonality::CScopedPersonality(std::function<void(Personality&)> change)
    : m_change(std::move(change)) {
    const std::lock_guard guard(changesLock);
    changes.push_back(&m_change);
}

CScopedPersonality::~CScopedPersonality() {
    const std::lock_guard guard(changesLock);
    // Removes by address, so scopes may end in any order.
    std::erase(changes, &m_change);
}

const std::vector<Personality>& InstalledProviders() {
    static const std::vector<Personality> providers{
        Usual(kBridgeProvider, "OLE DB Provider for ODBC Drivers"),
        Jet(kJetProvider, "Jet 4.0 OLE DB Provider"),
        Jet(kAceProvider, "Access Database Engine OLE DB Provider"),
        SqlServer(kSqlServerProvider, "OLE DB Provider for SQL Server"),
        SqlServer(kSqlNativeProvider, "SQL Native Client"),
        Oracle(kOracleProvider, "Oracle Provider for OLE DB", {}),
        Oracle(kOlderOracleProvider, "OLE DB Provider for Oracle",
               {.type = CursorType::ForwardOnly, .options = 0}),
        MySql(kMySqlProvider, "MySQL OLE DB Provider"),
        Usual(kDb2Provider, "OLE DB Provider for DB2"),
        Usual(kPervasiveProvider, "Pervasive OLE DB Provider"),
        Plain(kPlainProvider, "Plain OLE DB Provider"),
    };
    return providers;
}

std::optional<Personality> FindPersonality(std::string_view provider, std::string_view driverName) {
    // No provider name means the bridge.
    const std::string stem = Stem(provider.empty() ? kBridgeProvider : provider);
    for (const Personality& installed : InstalledProviders()) {
        if (Stem(installed.name) != stem)
            continue;
        // A copy, so that neither the driver nor a change alters the shared table.
        Personality personality = installed;
        if (personality.name == kBridgeProvider)
            SpeakAsDriver(personality, driverName);
        const std::lock_guard guard(changesLock);
        // Run last, so a change can override even what the driver name decided.
        for (const auto* change : changes)
            (*change)(personality);
        return personality;
    }
    return std::nullopt;
}

}  // namespace ov::testbed
