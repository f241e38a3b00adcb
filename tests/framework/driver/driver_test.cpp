// What the host cannot see of the driver. The rest is tested through the built library.
#include <gmock/gmock.h>

#include "framework/ports/connection.h"
#include "framework/ports/newest_driver.h"
#include "oledb/driver/oledb_driver.h"
#include "testbed/host/connection_description.h"
#include "testbed/sqlmodule/tree.h"
#include "testbed/values/script_value.h"

namespace ov {
namespace {

using testbed::ConnectionDescription;
using testbed::ConnectionSettings;

// Makes a new description for each call, so whether a connection is shared depends on the settings
// and not on the description object. The caller must keep the lease for as long as it wants the
// connection held.
ConnectionLease Connection(CDriver& driver, const ConnectionSettings& settings) {
    return driver.pGetConnection(*MakeRef<ConnectionDescription>(settings));
}

TEST(Driver, TheConnectionKeyTellsNoTextFromAnEmptyOne) {
    const auto description = MakeRef<ConnectionDescription>(
        ConnectionSettings{.dataSource = "shop", .user = "", .password = "pw", .access = AccessMode::Read});
    // The unset provider is written as NULL, while the empty user leaves nothing after "id=".
    EXPECT_EQ(FormatConnectionKey(*description),
              u"Connection=main;Provider=NULL;ExtendedInformation=NULL;Data source=shop;user "
              u"id=;password=pw;access=R");
}

TEST(Driver, AConnectionIsSharedOnlyWithTheSamePasswordAndDatabase) {
    const auto driver = MakeRef<COleDbDriver>();
    const auto first = Connection(*driver, {.provider = "SQLOLEDB", .password = "Secret", .database = "a"});
    // These leases are temporaries that end with their check, while first is held throughout.
    // Secret and secret differ in case alone, which is enough to keep the connections apart; for
    // the provider below, case makes no difference.
    for (const ConnectionSettings& other :
         {ConnectionSettings{.provider = "SQLOLEDB", .password = "secret", .database = "a"},
          ConnectionSettings{.provider = "SQLOLEDB", .password = "Secret", .database = "b"}})
        EXPECT_NE(Connection(*driver, other).Get(), first.Get());
    // Those two have come and gone under the same key, and left the first in place.
    EXPECT_EQ(Connection(*driver, {.provider = "sqloledb", .password = "Secret", .database = "a"}).Get(),
              first.Get());
}

TEST(Driver, EachOfSeveralKeepsItsOwnConnectionsAndOneThatLivesIsAtHand) {
    auto oldest = MakeRef<COleDbDriver>();
    auto middle = MakeRef<COleDbDriver>();
    auto newest = MakeRef<COleDbDriver>();
    ConnectionLease connection = Connection(*oldest, {});
    const int32_t id = connection->nGetId();
    connection.Reset();
    // With its last lease given back, the connection can no longer be found by its id.
    EXPECT_FALSE(oldest->pFindConnectionById(id));

    connection = Connection(*middle, {});
    // The middle driver is let go while one of its connections is still leased. Once that lease
    // ends too, gpDriver must pass from newest to oldest and skip the middle one.
    middle.Reset();
    EXPECT_EQ(gpDriver, newest.Get());
    connection.Reset();
    newest.Reset();
    EXPECT_EQ(gpDriver, oldest.Get());
    oldest.Reset();
    EXPECT_EQ(gpDriver, nullptr);
}

TEST(Driver, AsksTheSqlModuleUntilItPassesAndNamesTheOlderLibraryFirst) {
    const auto driver = MakeRef<COleDbDriver>();
    const ConnectionLease connection = Connection(*driver, {});
    const auto refusal = [&](bool acceptsCaller, int32_t version) {
        // A new query for each call, so an answer that carries over between calls can only come
        // from the driver.
        testbed::sql::Query query(nullptr);
        query.oldestCaller = kInterfaceVersion + (acceptsCaller ? 0 : 1);
        query.version = version;
        // Cleared first, so that the message read below belongs to this check.
        driver->ErrorContext().Reset();
        const bool passed = driver->bCheckSqlModule(&query, *connection);
        return passed ? "" : testbed::Narrow(driver->ErrorContext().pszGetMessage());
    };
    const std::string tooOld = refusal(false, 40);
    EXPECT_LT(tooOld.find("ov230oldb.dll"), tooOld.find("ov230sql.dll"));
    const std::string tooNew = refusal(true, 35);
    EXPECT_LT(tooNew.find("ov230sql.dll"), tooNew.find("ov230oldb.dll"));
    EXPECT_EQ(refusal(true, 36), "");
    // Passes although the module refuses the caller and has version 1, because the check before it
    // passed and the driver does not ask again. The refusals must therefore be tested first.
    EXPECT_EQ(refusal(false, 1), "");
}

}  // namespace
}  // namespace ov
