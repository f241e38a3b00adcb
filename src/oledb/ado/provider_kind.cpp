#include "oledb/ado/provider_kind.h"

#include <algorithm>

#include "foundation/text/option_text.h"
#include "foundation/text/path.h"
#include "foundation/text/text_helpers.h"
#include "platform/registry.h"
#include "sql/connection/database_kind.h"

namespace ov {

namespace {

using enum ProviderKind;

constexpr bool kChangesLocale = true;

enum class Match { Start, Anywhere };

// What the rules below tell of a provider. Its database is named here by its kind, and leaves this table as
// the row of the dialect table.
struct Identity {
    ProviderKind kind = Other;
    OdbcSubKind subKind = OdbcSubKind::None;
    DatabaseKind database = DatabaseKind::Unknown;
    bool changesLocale = false;
};

bool bIsJet(ProviderKind kind) {
    return kind == Jet || kind == JetDBase || kind == Ace;
}

struct ProviderRule {
    TextView name;
    Match match;
    ProviderKind kind;
    DatabaseKind database;
    bool changesLocale = false;
};

constexpr ProviderRule kProviders[] = {
    {u"Microsoft.ACE", Match::Start, Ace, DatabaseKind::Access},
    {u"Microsoft.Jet", Match::Start, Jet, DatabaseKind::Access},
    {u"SQLOLEDB", Match::Start, SqlServer, DatabaseKind::SqlServer},
    {u"SQLNCLI", Match::Start, SqlServer, DatabaseKind::SqlServer},
    {u"OraOLEDB.Oracle", Match::Start, Oracle, DatabaseKind::Oracle},
    {u"MSDAORA", Match::Start, OldOracle, DatabaseKind::Oracle},
    {u"MSDASQL", Match::Start, OdbcBridge, DatabaseKind::Unknown},
    {u"MySQLProv", Match::Start, MySql, DatabaseKind::MySql},
    {u"IBMDADB2", Match::Start, Db2, DatabaseKind::Db2},
    {u"PERVASIVE.SQL", Match::Anywhere, Pervasive, DatabaseKind::Access, kChangesLocale},
    {u"KELDAR.QFSQL", Match::Anywhere, QfSql, DatabaseKind::QfSql},
};

constexpr TextView kDBaseFormats[] = {
    u";Extended Properties=dBase III;",
    u";Extended Properties=dBase IV;",
    u";Extended Properties=dBase 5.0;",
    u";Extended Properties=Paradox 5.x;",
};

struct OdbcDriverRule {
    TextView name;  // anywhere in the driver's name
    OdbcSubKind subKind;
    DatabaseKind database;
    bool changesLocale = false;
};

constexpr OdbcDriverRule kOdbcDrivers[] = {
    {u"Microsoft Access", OdbcSubKind::Access, DatabaseKind::Access},
    {u"SQL Server", OdbcSubKind::SqlServer, DatabaseKind::SqlServer},
    {u"Oracle", OdbcSubKind::Oracle, DatabaseKind::Oracle},
    {u"MySQL", OdbcSubKind::MySql, DatabaseKind::MySql},
    {u"MariaDB", OdbcSubKind::MySql, DatabaseKind::MySql},
    {u"PostgreSQL", OdbcSubKind::PostgreSql, DatabaseKind::PostgreSql},
    {u"SQLite", OdbcSubKind::Sqlite, DatabaseKind::Sqlite},
    {u"Pervasive ODBC Client Interface", OdbcSubKind::Pervasive, DatabaseKind::Unknown, kChangesLocale},
    {u"IBM DB2 ODBC DRIVER", OdbcSubKind::Db2, DatabaseKind::Db2, kChangesLocale},
    {u"QuorvexSQL", OdbcSubKind::QfSql, DatabaseKind::QfSql},
};

// What a provider needs, by its kind, the driver behind the bridge, and the database it reaches.
ProviderQuirks QuirksOf(ProviderKind kind, OdbcSubKind subKind, DatabaseKind database) {
    constexpr int32_t kMySqlTextColumnSize = 65535;
    constexpr int64_t kOracleParentKeyNotFound = 2291;
    constexpr int32_t kMaxJetSortColumns = 128;
    ProviderQuirks quirks;
    switch (kind) {
        case Jet:
        case Ace: quirks.hasDatabasePassword = true; break;
        case JetDBase: quirks.narrowWideText = true; break;
        case Oracle:
            quirks.conversionTypes = TypeClass::Boolean;
            quirks.distrustsPrimaryKeyFlag = true;
            break;
        case OldOracle: quirks.failsProbesOfListedTables = true; break;
        case SqlServer: quirks.conversionTypes = {TypeClass::Boolean, TypeClass::Decimal}; break;
        case MySql:
            quirks.listsTablesItCannotProbe = true;
            quirks.memoTextSize = kMySqlTextColumnSize;
            break;
        case QfSql: quirks.staticClientCursor = true; break;
        case OdbcBridge: quirks.catalogKey = u"Database"; break;
        default: break;
    }
    quirks.hidesParameterTypeErrors = subKind == OdbcSubKind::MySql;
    quirks.readsStatementsOnClient = subKind == OdbcSubKind::Oracle;

    if (kind == Jet || kind == JetDBase || kind == Ace) {
        quirks.typeNames = TypeNameFamily::Jet;
        quirks.refusesChangedAutoId = true;
        quirks.datesHaveTimes = true;
        quirks.writesCatalogLazily = true;
        quirks.sortsLongColumns = true;
        quirks.maxSortColumns = kMaxJetSortColumns;
    }
    if (database == DatabaseKind::SqlServer) {
        quirks.typeNames = TypeNameFamily::SqlServer;
        quirks.refusesGivenAutoId = true;
        quirks.writesTimesOnADay = true;
    }
    if (database == DatabaseKind::Oracle) {
        quirks.typeNames = TypeNameFamily::Oracle;
        quirks.quotesOnlyWhenNeeded = true;
        quirks.failureMayHideParameterType = true;
        quirks.parentKeyMissingCode = kOracleParentKeyNotFound;
        quirks.explainsRefusalFromMessage = true;
        quirks.readsKeysFromIndexViews = true;
        quirks.createsTablesInSql = true;
        quirks.numbersIndexNames = true;
        quirks.storesEmptyTextAsNull = true;
        quirks.listsTablesOfUser = true;
        quirks.bracketsParameterMarkers = true;
    }
    return quirks;
}

// The workbook provider opens the newer format only under a name of its own.
constexpr TextView kExcelProvider = u"Microsoft.ACE.OLEDB.12.0;Extended Properties=Excel 12.0;";
constexpr TextView kExcelXmlProvider = u"Microsoft.ACE.OLEDB.12.0;Extended Properties=Excel 12.0 Xml;";

constexpr TextView kOdbcSourcesKey = u"Software\\ODBC\\ODBC.INI\\ODBC Data Sources";
constexpr size_t kMaxDriverNameBytes = 256;

bool bContainsNoCase(TextView text, TextView part) {
    return nFindAsciiNoCase(text, part) != kNotFound;
}

// A connection without a data source names its driver itself.
Identity IdentifyOdbcDriver(TextView dataSource, TextView extendedProperties) {
    using platform::RegistryRoot;
    std::u16string driver;
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        if (driver.empty())
            platform::eReadRegistryText(root, kOdbcSourcesKey, dataSource, kMaxDriverNameBytes, driver);
    }
    const std::optional<CWideString> named = ReadOption(extendedProperties, u"Driver");
    if (driver.empty() && named)
        driver = named->View();
    for (const OdbcDriverRule& rule : kOdbcDrivers) {
        if (bContainsNoCase(driver, rule.name))
            return {OdbcBridge, rule.subKind, rule.database, rule.changesLocale};
    }
    return {OdbcBridge, OdbcSubKind::Other};
}

Identity IdentifyByName(TextView provider) {
    if (provider.empty())
        return {OdbcBridge};
    for (const ProviderRule& rule : kProviders) {
        if (rule.match == Match::Start ? bStartsWithAsciiNoCase(provider, rule.name)
                                       : bContainsNoCase(provider, rule.name))
            return {rule.kind, OdbcSubKind::None, rule.database, rule.changesLocale};
    }
    return {};
}

}  // namespace

ProviderTraits IdentifyProvider(TextView provider, TextView dataSource, TextView extendedProperties) {
    Identity identity = IdentifyByName(provider);
    if (identity.kind == OdbcBridge)
        identity = IdentifyOdbcDriver(dataSource, extendedProperties);
    else if (bIsJet(identity.kind) && std::ranges::any_of(kDBaseFormats, [&](TextView format) {
                 return bContainsNoCase(provider, format);
             }))
        identity.kind = JetDBase;
    return {
        .kind = identity.kind,
        .subKind = identity.subKind,
        .dialect = &DialectOf(identity.database),
        .changesLocale = identity.changesLocale,
        .quirks = QuirksOf(identity.kind, identity.subKind, identity.database),
    };
}

TextView ProviderNameToSend(TextView provider, TextView dataSource) {
    const bool isXmlWorkbook = bEqualAsciiNoCase(provider, kExcelProvider) &&
                               bEqualAsciiNoCase(GetPathExtension(dataSource), u".xlsx");
    return isXmlWorkbook ? kExcelXmlProvider : provider;
}

}  // namespace ov
