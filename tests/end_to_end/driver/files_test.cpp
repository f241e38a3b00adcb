// How files, their interfaces and their contexts come and go.
#include "foundation/errors/error_id.h"
#include "shop.h"
#include "testbed/host/module.h"

namespace ov::testbed {
namespace {

// ErrorOf and the error contexts give the id as a plain number, hence the cast.
constexpr auto kNotOpen = static_cast<uint32_t>(ErrorId::FileNotOpen);

struct Files : Shop {
    // A member outlives the locals of a test, so the files that a test declares are gone before
    // their session ends.
    Session session{driver, settings};
};

TEST_F(Files, ThoseOfOneTableShareAnInterfaceButNotAPosition) {
    DataFile first(session, parts);
    DataFile second(session, parts);
    DataFile elsewhere(session, parts, Opening::Open, kMainContext + 1);
    EXPECT_EQ(&first.Interface(), &elsewhere.Interface());

    // By name the rows run bolt (2), nut (1), washer (3). The first file therefore moves from bolt
    // to nut, the second stands on washer, and the third goes by id from 1 to 2, none of them
    // disturbing the others.
    ASSERT_TRUE(first.First("name") && second.Last("name") && elsewhere.First("id") && first.Next());
    EXPECT_EQ(first.Row(), "1|nut|hexagonal");
    EXPECT_EQ(second.Row(), "3|washer|NULL");
    second.Close();
    EXPECT_TRUE(elsewhere.Next());
    EXPECT_EQ(elsewhere.Row(), "2|bolt|NULL");
    EXPECT_EQ(ErrorOf([&] { second.Next(); }).id, kNotOpen);
}

TEST_F(Files, ClosingAContextForgetsTheFileThatWasReadLast) {
    DataFile other(session, parts, Opening::Open, kMainContext + 1);
    DataFile file(session, parts);
    ASSERT_TRUE(file.First());
    EXPECT_TRUE(driver.bCloseContext(file.File()));
    // The context has no open file left, so closing it again answers false.
    EXPECT_FALSE(driver.bCloseContext(file.File()));

    // No key is given, so this read leans on what the earlier one left behind. It must fail by
    // naming the table, not go on with a closed file.
    const ModuleError error = ErrorOf([&] { file.Next(); });
    EXPECT_EQ(error.id, kNotOpen);
    EXPECT_EQ(error.table, "part");
    EXPECT_TRUE(other.bIsOpen());
    file.Open();
    EXPECT_TRUE(file.First());
}

TEST_F(Files, AFailedOpenLeavesNothingBehindAndItsErrorWhereTheHostLooks) {
    // Opening is put off so that the test makes the failing call itself and sees its answer.
    DataFile file(session, DeclareTable("missing", {{"id", ItemType::Int32}}), Opening::Later);
    EXPECT_FALSE(file.Interface().bOpen(file.File(), 0, 0));
    EXPECT_EQ(file.Interface().pGetErrorContext(file.File())->nGetKind(), ErrorKind::TableNotFound);
    EXPECT_FALSE(driver.bCloseContext(file.File()));
}

TEST_F(Files, AnUnsupportedCallIsToldToTheFilesContext) {
    DataFile file(session, parts);
    EXPECT_FALSE(file.Interface().Unsupported57(file.File()));
    IErrorContext* errors = file.Interface().pGetErrorContext(file.File());
    EXPECT_NE(errors, driver.pGetErrorContext());
    EXPECT_EQ(errors->nGetKind(), ErrorKind::NotSupported);
}

TEST_F(Files, AFileOutlivesItsInterfaceAndStillFollowsTransactions) {
    HostFile hostFile;
    // Each call takes the interface anew and drops it at the end of the statement. Only the host's
    // file carries the open file from one call to the next.
    const auto pInterface = [&] {
        return Ref<IFileInterface>::Adopt(driver.pGetFileInterface(connection.Get(), parts.Get()));
    };
    ASSERT_TRUE(pInterface()->bOpen(&hostFile, 0, 0));
    session.Begin();
    ASSERT_TRUE(pInterface()->bReadByKey(&hostFile, u"id", ReadMode::First, 1, RecordAccess::Unlocked, 0, 0));

    // The log starts after the first read, so the closed recordsets it counts are the rollback's
    // work.
    const CCallLog calls;
    session.Rollback();
    EXPECT_GT(calls.nCount("Recordset.Close"), 0U);
    EXPECT_TRUE(pInterface()->bReadByKey(&hostFile, u"id", ReadMode::Next, 1, RecordAccess::Unlocked, 0, 0));
}

TEST_F(Files, ADropThatDidNotHappenIsAFailure) {
    HostFile context;
    // Without the table's description the drop is refused outright.
    EXPECT_FALSE(driver.bDropTable(&context, connection.Get(), u"part", nullptr));
    EXPECT_EQ(LastError().kind, ErrorKind::NotSupported);
    {
        // A drop can go through the catalog or through SQL, so both ways must fail before the call
        // as a whole does. Once the faults are out of scope the same drop succeeds.
        const CScopedFault noCatalog({.member = "Tables.Delete", .times = Fault::kAlways});
        const CScopedFault noSql({.textContains = "DROP TABLE", .times = Fault::kAlways});
        EXPECT_NE(ErrorOf([&] { session.DropTable(*parts); }).kind, ErrorKind::None);
    }
    EXPECT_TRUE(database.bHasTable("part"));
    session.DropTable(*parts);
    EXPECT_FALSE(database.bHasTable("part"));
}

TEST_F(Files, WhatTheHostKeepsPastItsDriverFailsCleanly) {
    auto second = Ref<IDriver>::Adopt(TheModule().piQueryInterface());
    const auto table = Ref<ITableDescription>::Adopt(second->pDescribeTableOn(u"part", connection.Get()));
    const auto file = Ref<IFileInterface>::Adopt(second->pGetFileInterface(connection.Get(), table.Get()));
    HostFile hostFile;
    ASSERT_TRUE(file->bOpen(&hostFile, 0, 0));
    // The table and file references outlive their driver here. The file must then answer with an
    // error, while the fixture's own driver goes on serving files.
    second.Reset();

    EXPECT_FALSE(file->bOpen(&hostFile, 0, 0));
    EXPECT_EQ(file->pGetErrorContext(&hostFile)->nGetErrorId(), kNotOpen);
    EXPECT_TRUE(DataFile(session, "part").First());
}

}  // namespace
}  // namespace ov::testbed
