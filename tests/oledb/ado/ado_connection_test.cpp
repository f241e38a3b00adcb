// What a connection works out from its parameters, before it calls any provider.

#include "oledb/ado/ado_connection.h"

#include <gmock/gmock.h>

#include "foundation/scope.h"
#include "foundation/text/code_pages.h"
#include "oledb/ado/error_details.h"
#include "platform/registry.h"
#include "sql/connection/database_kind.h"

namespace ov {
namespace {

using platform::RegistryRoot;
using testing::HasSubstr;
using testing::Not;

// Test messages and expected texts are narrow, so wide text is converted before it is compared or
// printed.
std::string Utf8(TextView text) {
    return NarrowFromWide(text, kCodePageUtf8);
}

TEST(ProviderKind, FollowsTheProvidersName) {
    using enum ProviderKind;
    // Names are matched without regard to case and with or without a version at the end.
    // "NotSQLOLEDB" shows that a known name inside another one is not enough, while Pervasive is
    // found in the middle of a text. Extended properties refine Jet and ACE alone: dBase or
    // Paradox gives JetDBase, Excel leaves Ace, and an unknown provider stays Other in spite of
    // its dBase. An empty provider means the ODBC bridge.
    const struct {
        TextView provider;
        ProviderKind kind;
        DatabaseKind dialect;
    } cases[] = {
        {u"", OdbcBridge, DatabaseKind::Unknown},
        {u"MSDASQL.1", OdbcBridge, DatabaseKind::Unknown},
        {u"microsoft.jet.oledb.4.0", Jet, DatabaseKind::Access},
        {u"Microsoft.Jet.OLEDB.4.0;Extended Properties=dBase IV;", JetDBase, DatabaseKind::Access},
        {u"Microsoft.ACE.OLEDB.12.0;Extended Properties=Paradox 5.x;", JetDBase, DatabaseKind::Access},
        {u"Microsoft.ACE.OLEDB.12.0;Extended Properties=Excel 12.0;", Ace, DatabaseKind::Access},
        {u"SQLOLEDB.1", SqlServer, DatabaseKind::SqlServer},
        {u"SQLNCLI11", SqlServer, DatabaseKind::SqlServer},
        {u"OraOLEDB.Oracle.1", Oracle, DatabaseKind::Oracle},
        {u"MSDAORA", OldOracle, DatabaseKind::Oracle},
        {u"MySQLProv", MySql, DatabaseKind::MySql},
        {u"IBMDADB2.1", Db2, DatabaseKind::Db2},
        {u"The Pervasive.SQL provider", Pervasive, DatabaseKind::Access},
        {u"Keldar.QFSQL", QfSql, DatabaseKind::QfSql},
        {u"NotSQLOLEDB;Extended Properties=dBase IV;", Other, DatabaseKind::Unknown},
    };
    for (const auto& [provider, kind, dialect] : cases) {
        SCOPED_TRACE(Utf8(provider));
        // No driver is registered for "nowhere", so the bridge's dialect stays Unknown.
        const ProviderTraits traits = IdentifyProvider(provider, u"nowhere");
        EXPECT_EQ(traits.kind, kind);
        // Dialects are compared by address: the traits must point to the very object that
        // DialectOf returns.
        EXPECT_EQ(traits.dialect, &DialectOf(dialect));
        EXPECT_EQ(traits.changesLocale, kind == Pervasive);
    }
}

TEST(ProviderKind, OfTheOdbcBridgeFollowsTheRegisteredDriver) {
    constexpr TextView kKey = u"Software\\ODBC\\ODBC.INI\\ODBC Data Sources";
    constexpr TextView kSource = u"provider kind test";
    // Set up before anything is registered, so that both values are removed even if an ASSERT
    // leaves the test early.
    const ScopeExit unregister([&] {
        platform::DeleteRegistryValue(RegistryRoot::CurrentUser, kKey, kSource);
        platform::DeleteRegistryValue(RegistryRoot::LocalMachine, kKey, kSource);
    });
    const struct {
        TextView driver;
        OdbcSubKind subKind;
        DatabaseKind dialect;
        // Left out in most cases, and then false; Pervasive and DB2 set it to true. Pervasive has
        // no known dialect here, although its own provider counts as Access.
        bool changesLocale = false;
    } cases[] = {
        {u"Microsoft Access Driver (*.mdb)", OdbcSubKind::Access, DatabaseKind::Access},
        {u"ODBC Driver 17 for SQL Server", OdbcSubKind::SqlServer, DatabaseKind::SqlServer},
        {u"Oracle in OraClient", OdbcSubKind::Oracle, DatabaseKind::Oracle},
        {u"MySQL ODBC 8.0 Unicode Driver", OdbcSubKind::MySql, DatabaseKind::MySql},
        {u"Pervasive ODBC Client Interface", OdbcSubKind::Pervasive, DatabaseKind::Unknown, true},
        {u"IBM DB2 ODBC DRIVER - COPY1", OdbcSubKind::Db2, DatabaseKind::Db2, true},
        {u"QuorvexSQL", OdbcSubKind::QfSql, DatabaseKind::QfSql},
        {u"MariaDB ODBC 3.1 Driver", OdbcSubKind::MySql, DatabaseKind::MySql},
        {u"PostgreSQL Unicode(x64)", OdbcSubKind::PostgreSql, DatabaseKind::PostgreSql},
        {u"PostgreSQL ANSI", OdbcSubKind::PostgreSql, DatabaseKind::PostgreSql},
        {u"SQLite3 ODBC Driver", OdbcSubKind::Sqlite, DatabaseKind::Sqlite},
        {u"Firebird/InterBase(r) driver", OdbcSubKind::Other, DatabaseKind::Unknown},
    };
    for (const auto& [driver, subKind, dialect, changesLocale] : cases) {
        SCOPED_TRACE(Utf8(driver));
        // Each pass overwrites the same value, so the data source names one driver at a time.
        ASSERT_TRUE(platform::bWriteRegistryText(RegistryRoot::LocalMachine, kKey, kSource, driver));
        const ProviderTraits traits = IdentifyProvider(u"MSDASQL", kSource);
        EXPECT_EQ(traits.subKind, subKind);
        EXPECT_EQ(traits.dialect, &DialectOf(dialect));
        EXPECT_EQ(traits.changesLocale, changesLocale);
    }

    // The user's own data source hides the machine's.
    ASSERT_TRUE(platform::bWriteRegistryText(RegistryRoot::CurrentUser, kKey, kSource, u"MySQL"));
    // The machine's entry still names the last driver of the loop, which would give Other, so
    // MySql can only come from the user's entry.
    EXPECT_EQ(IdentifyProvider({}, kSource).subKind, OdbcSubKind::MySql);

    // Without a data source, the driver that the connection names.
    EXPECT_EQ(IdentifyProvider({}, u"", u"Driver={PostgreSQL Unicode};Server=db").dialect,
              &DialectOf(DatabaseKind::PostgreSql));
    // An unregistered data source falls back to the driver in the text, whose key may be in
    // capitals and have spaces around the equals sign.
    EXPECT_EQ(IdentifyProvider({}, u"nowhere", u"Database=a.db; DRIVER = SQLite3").dialect,
              &DialectOf(DatabaseKind::Sqlite));
    // A registered data source goes before the driver in the text: MySQL from the user's entry
    // wins over SQLite3.
    EXPECT_EQ(IdentifyProvider({}, kSource, u"Driver=SQLite3").dialect, &DialectOf(DatabaseKind::MySql));
}

TEST(ConnectionString, HoldsEachParameterAsOneValue) {
    // Without a provider the catalog is written as Database, with one as Initial Catalog, even if
    // the provider comes from the extended properties, which then moves to the front. A catalog in
    // the extended properties replaces the parameter. An empty user or password is written, one
    // that was not given is left out. For Jet a password without a user is that of the database
    // file. An .xlsx source, in any case, turns Excel 12.0 into Excel 12.0 Xml.
    const struct {
        ConnectionParameters parameters;
        const char* text;
    } cases[] = {
        {{.dataSource = u"  sales ", .initialCatalog = u" shop"}, "Data source=sales;Database=shop"},
        {{.initialCatalog = u"shop", .extendedProperties = u"Provider=SQLOLEDB;Packet Size=4096"},
         "Provider=SQLOLEDB;Initial Catalog=shop;Packet Size=4096"},
        {{.provider = u"SQLOLEDB", .initialCatalog = u"shop", .extendedProperties = u"INITIAL CATALOG=own"},
         "Provider=SQLOLEDB;INITIAL CATALOG=own"},
        {{.provider = u"P", .user = u"", .password = u""}, "Provider=P;user id=;password="},

        {{.provider = u"Microsoft.Jet.OLEDB.4.0", .dataSource = u"C:\\base.mdb", .password = u"pw"},
         "Provider=Microsoft.Jet.OLEDB.4.0;Data source=C:\\base.mdb;Jet OLEDB:Database Password=pw"},
        {{.provider = u"Microsoft.Jet.OLEDB.4.0",
          .dataSource = u"C:\\base.mdb",
          .user = u"admin",
          .password = u"pw"},
         "Provider=Microsoft.Jet.OLEDB.4.0;Data source=C:\\base.mdb;user id=admin;password=pw"},
        {{.provider = u"Microsoft.ACE.OLEDB.12.0;Extended Properties=Excel 12.0;", .dataSource = u"a.XLSX"},
         "Provider=Microsoft.ACE.OLEDB.12.0;Extended Properties=Excel 12.0 Xml;;Data source=a.XLSX"},

        {{.provider = u"P",
          .dataSource = u"a;b=c",
          .initialCatalog = u"d;e",
          .user = u"'f",
          .password = u"g\";h=i"},
         R"(Provider=P;Data source="a;b=c";Initial Catalog="d;e";user id="'f";password="g"";h=i")"},
        {{.password = u"=x"}, R"(password="=x")"},
        {{.user = u" u ", .password = u" lead"}, R"(user id= u ;password=" lead")"},
        {{.password = u"trail\t"}, "password=\"trail\t\""},
        {{.dataSource = u"\"a;b\""}, R"(Data source="a;b")"},
        {{.dataSource = u"\"a\";b=\"c\""}, R"(Data source="""a"";b=""c""")"},
    };
    // A value is quoted if it could be read as more than itself: with a semicolon inside, a quote
    // or an equals sign at its start, or, for a password, blanks at an end. Quotes inside are
    // doubled, so g";h=i becomes "g"";h=i". A source that is already one quoted value stays as it
    // is, but "a";b="c" merely begins and ends with quotes and is quoted as a whole.
    for (const auto& [parameters, text] : cases)
        EXPECT_EQ(Utf8(MakeRef<CAdoConnection>(parameters)->GetConnectionString()), text);
}

TEST(ConnectionReport, ShowsNoPassword) {
    // A password sits in each place that can carry one: the provider, the data source, the
    // extended properties and its own parameter. All contain "secret", so one search covers the
    // four.
    const auto connection = MakeRef<CAdoConnection>(ConnectionParameters{
        .provider = u"P;Password=secret1",
        .dataSource = u"DSN=d;PWD=secret2",
        .extendedProperties = u"Mode=1;Jet OLEDB:Database Password=secret3",
        .password = u"secret4",
    });
    const std::string report = Utf8(connection->DumpParameters());
    EXPECT_THAT(report, HasSubstr("\r\nPassword = <,###>\r\nExtended Info = <Mode=1;"));
    // The two getters are searched as well, since they could give away what the report hides.
    EXPECT_THAT(report + Utf8(connection->pszGetProvider() + connection->pszGetDataSource()),
                Not(HasSubstr("secret")));
}

TEST(ConnectionReport, TellsWhatEachProbedCursorCanDo) {
    using enum ado::CursorOption;
    const auto connection = MakeRef<CAdoConnection>(ConnectionParameters{.provider = u"SQLOLEDB"});
    connection->AddConversionType(TypeClass::Text);
    CCursorKnowledge& cursors = connection->GetCursors();
    // Only the location is set, so the three lock types are listed with an unspecified cursor type
    // and all capacity bits on.
    cursors.SetCursorSettings({.location = ado::CursorLocation::Server});
    const auto lock = ado::LockType::Optimistic;
    // Recorded first but listed second: the report does not follow the order of recording. Its
    // 100a000 is adUpdate, 1008000, together with adBookmark, 2000.
    cursors.RecordCapabilities(
        {lock, ado::CursorLocation::Client, ado::CursorType::Static, Capabilities{Update, Bookmark}});
    // Empty capabilities are a result of probing too, and are reported as nothing supported and
    // All not supported.
    cursors.RecordCapabilities(
        {lock, ado::CursorLocation::Server, ado::CursorType::ForwardOnly, Capabilities{}});

    EXPECT_EQ(
        Utf8(connection->DumpCapabilities()),
        "\r\n[Data format]\r\n"
        "Query Parameter Checked = <4> = <CHAR>\r\n"
        "Query Parameter Needing conversion = <100> = <CHARBOOLDECIMAL>\r\n"
        "DecimalSeparator = <Undefined>\r\nDateFormat = <Undefined>\r\n"
        "\r\n[Cursor settings Match]\r\n"
        "LockType = <adLockOptimistic>, Location = <adUseServer>, Type = <adOpenUnspecified>, Capacities = "
        "<ffffffff>\r\n"
        "LockType = <adLockPessimistic>, Location = <adUseServer>, Type = <adOpenUnspecified>, Capacities = "
        "<ffffffff>\r\n"
        "LockType = <adLockReadOnly>, Location = <adUseServer>, Type = <adOpenUnspecified>, Capacities = "
        "<ffffffff>\r\n"
        "\r\n[Recordset 1]\r\n"
        "Settings = <LockType = <adLockOptimistic>, Location = <adUseServer>, Type = <adOpenForwardOnly>, "
        "Capacities = <0>>\r\n"
        "CapacitiesSupported = <>\r\nCapacitiesNotsupported = <All>\r\n"
        "QFFunctionsSupported = <>\r\nQFFunctionsNotsupported = <All>\r\n\r\n"
        "\r\n[Recordset 2]\r\n"
        "Settings = <LockType = <adLockOptimistic>, Location = <adUseClient>, Type = <adOpenStatic>, "
        "Capacities = <100a000>>\r\n"
        "CapacitiesSupported = <adBookmark;adUpdate;>\r\n"
        "CapacitiesNotsupported = <adAddNew;adApproxPosition;adDelete;adFind;adHoldRecords;adIndex;"
        "adMovePrevious;adNotify;adResync;adSeek;adUpdateBatch;>\r\n"
        "QFFunctionsSupported = <QModifie;QPositionCourante;QAvance;QLitPremier;QLitSuivant;QRecherche;>\r\n"
        "QFFunctionsNotsupported = <QAjoute;QSupprime;QRecule;QLitPrecedent;>\r\n\r\n");
}

TEST(DataAccessVersion, IsComparedAsNumbers) {
    // 2.53 is below 2.6 because the second part is read like decimals; as whole numbers, 53 would
    // be above 6. An empty version counts as below, and a missing second part as zero.
    for (const TextView older : {u"", u"1.5", u"2", u"2.5", u"2.53.6200.1"})
        EXPECT_TRUE(bIsVersionBelow(older, u"2.6")) << Utf8(older);
    // Compared as text, "10.0" would come before "2.6". 2.60 equals 2.6, and an equal version is
    // not below.
    for (const TextView goodEnough : {u"2.6", u"2.60.6526.3", u"2.8", u"6.1.7601", u"10.0.19041.1"})
        EXPECT_FALSE(bIsVersionBelow(goodEnough, u"2.6")) << Utf8(goodEnough);
}

}  // namespace
}  // namespace ov
