#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"
#include "tests/support/temp_folder.h"

namespace ov::test {
namespace {

class Tables : public WithPeople {};
OV_RUN_ON_EACH_ENGINE(Tables);

TEST_P(Tables, OpenOnlyWhenTheDatabaseHasEveryItem) {
    const auto open = [&](const char* table, const char* item) {
        return ErrorOf([&] { DataFile(session, DeclareTable(table, {{item, ItemType::Int32}})); });
    };
    const ModuleError missing = open("nobody", "id");
    EXPECT_EQ(missing.kind, ErrorKind::TableNotFound);
    EXPECT_EQ(missing.level, ErrorLevel::Recoverable);

    database.Execute("CREATE TABLE narrow (id INTEGER)");
    EXPECT_EQ(open("narrow", "width").id, 20U);
}

TEST_P(Tables, RefuseWhatTheyDoNotHaveAndStayUsable) {
    Flag flag = false;
    Value memo;
    IFileInterface& file = people.Interface();
    EXPECT_EQ(ErrorOf([&] { people.Check(file.bGetFound(people.File(), u"name", &flag)); }).id, 5U);
    EXPECT_EQ(ErrorOf([&] { people.First("height"); }).id, 6U);
    EXPECT_EQ(ErrorOf([&] { people.Seek("height", 1); }).id, 6U);
    EXPECT_EQ(ErrorOf([&] { people.Filter("height", {1}, {}); }).id, 6U);
    EXPECT_EQ(ErrorOf([&] { people.Reread(); }).id, 7U);
    EXPECT_EQ(ErrorOf([&] { people.Check(file.bCall16(people.File())); }).kind, ErrorKind::NotSupported);
    EXPECT_EQ(ErrorOf([&] { people.Check(file.bRead(people.File(), 3, RecordAccess::Unlocked, 0)); }).id,
              18U);
    EXPECT_EQ(ErrorOf([&] { people.Check(file.bGetItemValue(people.File(), 1, memo.Typed())); }).id, 26U);
    EXPECT_EQ(At(people.First("id")), "1");
}

TEST_P(Tables, AScanGoesOnFromItsRecordAfterAProviderFailure) {
    for (const char* member : {"Recordset.MoveNext", "Field.get_Value"}) {
        SCOPED_TRACE(member);
        ASSERT_EQ(At(people.Move(ReadMode::First, 2, "id")), "2");
        {
            const CScopedFault fault({.member = member});
            EXPECT_NE(ErrorOf([&] { people.Next(); }).id, 0U);
        }
        EXPECT_EQ(At(people.Next()), "3");
    }
}

TEST_P(Tables, AMemoSavedToAFileIsTheCurrentRecords) {
    const TempFolder folder;
    const std::string path = Narrow(folder.PathOf(u"notes"));
    const auto saved = [&] {
        people.SaveMemo("notes", path);
        std::string bytes = folder.Read(u"notes");
        std::erase(bytes, '\0');  // UTF-16
        return bytes;
    };
    people.First("id");
    EXPECT_EQ(saved(), "first");
    people.Seek("code", "f");
    people.Seek("id", 99);
    EXPECT_EQ(saved(), "third");
}

}  // namespace
}  // namespace ov::test
