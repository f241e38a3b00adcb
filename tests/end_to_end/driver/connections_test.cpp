// When the driver opens, shares and closes connections.
#include "foundation/errors/error_id.h"
#include "ov/version.h"
#include "shop.h"

namespace ov::testbed {
namespace {

using testing::HasSubstr;
using testing::Not;

// The log is a member, so it starts once Shop is built and before the body of the test runs.
struct Connections : Shop {
    size_t nOpened() const { return calls.nCount("Connection.Open"); }
    // Both counts are unsigned: a logged close whose open was not logged would wrap to a huge
    // number instead of giving -1.
    size_t nOpen() const { return nOpened() - calls.nCount("Connection.Close"); }

    const CCallLog calls;
};

TEST_F(Connections, ConnectsNestAndShareOneConnection) {
    ASSERT_TRUE(driver.bOpenConnection(connection.Get()));
    // The second description is another object with the same settings, yet it finds the open
    // connection, so the settings decide and not the pointer. Both closes below go through the
    // first description and still balance the two connects.
    ASSERT_TRUE(driver.bOpenConnection(MakeRef<ConnectionDescription>(settings).Get()));
    EXPECT_EQ(nOpened(), 1U);

    driver.bCloseConnection(connection.Get());
    EXPECT_EQ(nOpen(), 1U);
    driver.bCloseConnection(connection.Get());
    EXPECT_EQ(nOpen(), 0U);
    // One reference is the fixture's own, so the module keeps no hold on the description once the
    // connection is closed.
    EXPECT_EQ(connection->nReferences(), 1);
}

TEST_F(Connections, OneThatTheHostDidNotOpenLastsAsLongAsItIsUsed) {
    Flag exists = false;
    EXPECT_TRUE(driver.bTableExistsOn(&exists, u"part", connection.Get()) && exists);
    EXPECT_EQ(nOpen(), 0U);

    // Unlike the question above, a table's description holds the connection open until its last
    // reference goes.
    auto table = Ref<ITableDescription>::Adopt(driver.pDescribeTableOn(u"part", connection.Get()));
    EXPECT_EQ(nOpen(), 1U);
    table.Reset();
    EXPECT_EQ(nOpen(), 0U);
}

TEST_F(Connections, TheLastFileOfAContextClosesItsConnection) {
    HostFile hostFile;
    auto file = Ref<IFileInterface>::Adopt(driver.pGetFileInterface(connection.Get(), parts.Get()));
    ASSERT_TRUE(file->bOpen(&hostFile, 0, 0));
    ASSERT_TRUE(file->bReadByKey(&hostFile, u"id", ReadMode::First, 1, RecordAccess::Unlocked, 0, 0));
    // Letting go of the interface closes nothing, since the open file belongs to the host's
    // context. Closing that context ends the last use of the connection.
    file.Reset();
    EXPECT_EQ(nOpen(), 1U);
    EXPECT_TRUE(driver.bCloseContext(&hostFile));
    EXPECT_EQ(nOpen(), 0U);
}

TEST_F(Connections, SurplusClosesTakeNothingFromAnOpenFile) {
    Session session(driver, settings);
    {
        DataFile file(session, parts);
        // The first close uses up the session's connect and the other nine find nothing to take,
        // though they answer true as well. The file's own hold remains, and the single open in the
        // log shows that no reconnect hid a lost connection.
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(driver.bCloseConnection(connection.Get()));
        EXPECT_TRUE(file.Last("name"));
        EXPECT_EQ(nOpened(), 1U);
    }
    EXPECT_EQ(nOpen(), 0U);
}

TEST_F(Connections, ACloseWaitsForTheEndOfTheTransaction) {
    Session session(driver, settings);
    session.Begin();
    // This uses up the session's connect, so from here until the commit the transaction alone
    // keeps the connection open.
    driver.bCloseConnection(connection.Get());
    EXPECT_EQ(nOpen(), 1U);
    session.Commit();
    EXPECT_EQ(nOpen(), 0U);
}

// The file and the connect that comes after share one connection, and with it one transaction.
TEST_F(Connections, AFailedConnectLeavesAConnectionThatOthersHold) {
    auto file = Ref<IFileInterface>::Adopt(driver.pGetFileInterface(connection.Get(), parts.Get()));
    {
        const CScopedFault fault({.member = "Connection.Open", .times = Fault::kAlways});
        EXPECT_FALSE(driver.bOpenConnection(connection.Get()));
        EXPECT_EQ(LastError().level, ErrorLevel::Recoverable);
    }
    Session session(driver, settings);
    // Taken after the failed attempt and the session's connect, so whatever these two logged does
    // not matter. From here neither the file nor the session may open another.
    const size_t opened = nOpened();
    HostFile hostFile;
    EXPECT_TRUE(file->bOpen(&hostFile, 0, 0) && file->bClose(&hostFile));
    file.Reset();
    EXPECT_TRUE(session.bTableExists("part"));
    EXPECT_EQ(nOpened(), opened);
}

// A host may make a new description for each call. Those that it has let go are let go by the module too,
// even while the connection that they were used on stays open.
TEST_F(Connections, DescriptionsThatTheHostLetGoAreNotKept) {
    ASSERT_TRUE(driver.bOpenConnection(connection.Get()));
    const int32_t liveBefore = ConnectionDescription::nLive();
    for (int call = 0; call < 20; ++call) {
        Flag exists = false;
        EXPECT_TRUE(driver.bTableExistsOn(&exists, u"part", MakeRef<ConnectionDescription>(settings).Get()));
        EXPECT_TRUE(exists);
    }
    // The module may still hold the description of one call, but not one for each of the twenty.
    EXPECT_LE(ConnectionDescription::nLive(), liveBefore + 1);
    EXPECT_EQ(nOpened(), 1U);
    EXPECT_TRUE(driver.bCloseConnection(connection.Get()));
    EXPECT_EQ(nOpen(), 0U);
}

TEST_F(Connections, AnUnknownOneIsNamedWithoutItsPassword) {
    const auto unknown =
        MakeRef<ConnectionDescription>(ConnectionSettings{.name = "archive", .password = "s3cret"});
    EXPECT_FALSE(driver.bCommitTransaction(unknown.Get(), u"main"));
    const ModuleError error = LastError();
    EXPECT_EQ(error.id, static_cast<uint32_t>(ErrorId::UnknownConnection));
    EXPECT_THAT(error.what(),
                AllOf(HasSubstr("archive"), Not(HasSubstr("s3cret")),
                      HasSubstr("IEOVOLDB=5.4\r\nModule=<OVOLDB>\r\nVersion=<" OV_VERSION_TEXT ">")));

    // Closing a connection that was never opened succeeds and leaves no error, while committing on
    // it fails.
    EXPECT_TRUE(driver.bCloseConnection(unknown.Get()));
    EXPECT_EQ(LastError().kind, ErrorKind::None);
}

}  // namespace
}  // namespace ov::testbed
