/*
 * Checks what a file object refuses, what it does without asking the database, and how it recovers
 * when a provider call fails. The tests work on the eight-row people table of the fixture and
 * mostly follow one pattern: put the cursor on a known record, provoke an error or a call without
 * effect, then read on. The record found by that last read is the real proof, since it shows that
 * the failure neither moved nor lost the cursor. Injected faults live in an inner block where the
 * read after them has to succeed.
 */
#include <functional>

#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"
#include "tests/support/temp_folder.h"

namespace ov::test {
namespace {

class Tables : public WithPeople {};
OV_RUN_ON_EACH_ROAD(Tables);

TEST_P(Tables, OpenOnlyWhenTheDatabaseHasEveryItem) {
    // Declares a table with a single Int32 item and constructs a file on it, so the error returned
    // is the one that opening raises.
    const auto open = [&](const char* table, const char* item) {
        return ErrorOf([&] { DataFile(session, DeclareTable(table, {{item, ItemType::Int32}})); });
    };
    const ModuleError missing = open("nobody", "id");
    EXPECT_EQ(missing.kind, ErrorKind::TableNotFound);
    EXPECT_EQ(missing.level, ErrorLevel::Recoverable);

    // The table exists this time but has only id, so the error must come from the missing item and
    // not from the missing table.
    database.Execute("CREATE TABLE narrow (id INTEGER)");
    EXPECT_EQ(open("narrow", "width").id, 20U);
}

TEST_P(Tables, RefuseWhatTheyDoNotHaveAndStayUsable) {
    IFileInterface& file = people.Interface();
    HostFile* const own = people.File();
    // The interface call is an argument, so it has already run when the lambda starts; only its
    // result goes through Check, which reports the error that the call left behind.
    const auto refusal = [&](Flag done) { return ErrorOf([&] { people.Check(done); }); };
    Flag flag = false;
    int32_t number = 0;
    Value memo;
    EXPECT_THAT(refusal(file.bGetFound(own, u"name", &flag)), IsError(5, "3.17"));
    EXPECT_THAT(refusal(file.bGetCursorBounds(own, u"name", &flag, &flag)), IsError(5, "3.18"));
    EXPECT_THAT(refusal(file.bGetPositionPerMille(own, u"name", &number, 0, 0)), IsError(7, "3.1"));
    // A refused call still writes its output: number was 0 before and must now read -1.
    EXPECT_EQ(number, -1);
    EXPECT_THAT(refusal(file.bRead(own, 3, RecordAccess::Unlocked, 0)), IsError(18, "3.14"));
    EXPECT_THAT(refusal(file.bGetRecordState(own, 3, &number)), IsError(18, "3.14"));
    EXPECT_THAT(ErrorOf([&] { people.First("height"); }), IsError(6, "4.9"));
    EXPECT_THAT(ErrorOf([&] { people.Seek("height", 1); }), IsError(6, "4.9"));
    EXPECT_EQ(ErrorOf([&] { people.Filter("height", {1}, {}); }).id, 6U);
    EXPECT_EQ(ErrorOf([&] { people.Reread(); }).id, 7U);
    EXPECT_EQ(ErrorOf([&] { people.Move(ReadMode{4}, 1, "id"); }).kind, ErrorKind::NotSupported);
    for (const int32_t index : {-1, 1}) {
        EXPECT_EQ(refusal(file.bGetItemValue(own, index, memo.Typed())).id, 26U);
        EXPECT_EQ(refusal(file.bSetItemValue(own, index, memo.Typed())).id, 26U);
        EXPECT_EQ(refusal(file.bSetItemTextByIndex(own, index, u"memo")).id, 26U);
        EXPECT_EQ(refusal(file.bSaveMemoToFile(own, index, u"memo")).id, 26U);
    }

    // Record functions without a counterpart: the stamp tells which was refused, and after some the host's
    // program may go on.
    const struct {
        // Kept as functions so that each call runs inside the loop, directly before its own error
        // is read; calling them while the table is built would leave only results.
        std::function<Flag()> call;
        const char* site;
        ErrorLevel level;
    } unsupported[] = {
        {[&] { return file.bCall15(own, 0, 0, 0); }, "3.10", ErrorLevel::None},
        {[&] { return file.bCall16(own); }, "3.11", ErrorLevel::None},
        {[&] { return file.bCall23(own, 0, 0); }, "3.5", ErrorLevel::Recoverable},
        {[&] { return file.bCall25(own, 0, 0, 0, 0); }, "3.7", ErrorLevel::Recoverable},
        {[&] { return file.bCall37(own, 0, 0, 0, 0); }, "3.13", ErrorLevel::None},
    };
    for (const auto& [call, site, level] : unsupported) {
        const ModuleError error = refusal(call());
        EXPECT_THAT(error, IsError(8, site));
        EXPECT_EQ(error.kind, ErrorKind::NotSupported) << site;
        // Only being Recoverable or not is compared, so None in the table above stands for any
        // level other than Recoverable.
        EXPECT_EQ(error.level == ErrorLevel::Recoverable, level == ErrorLevel::Recoverable) << site;
    }

    EXPECT_EQ(At(people.First("id")), "1");
    const int32_t position = people.SavePosition();
    // The bad handle is tried on each side in turn, and the two sites 3.19 and 3.20 tell which
    // argument was refused.
    EXPECT_THAT(refusal(file.bComparePositions(own, -1, position, &flag)), IsError(11, "3.19"));
    EXPECT_THAT(refusal(file.bComparePositions(own, position, -1, &flag)), IsError(11, "3.20"));
    char16_t key[IFileInterface::kKeyNameRoom] = u"id";
    // The key name is passed in a writable buffer, and a refused restore must leave it as it was.
    // The cursor stays too: the read below goes from record 1 to 2.
    EXPECT_THAT(refusal(file.bRestorePosition(own, -1, key, false, 0)), IsError(11, "3.2"));
    EXPECT_EQ(Narrow(key), "id");
    EXPECT_EQ(At(people.Next()), "2");
}

TEST_P(Tables, OneThatIsAttachedButNotOpenHasNoRecords) {
    // Shares the description of people but puts off opening, so that the attach below is the only
    // thing done before the steps run.
    DataFile file(session, Ref(&people.Description()), Opening::Later);
    file.Check(file.Interface().bAttach(file.File(), 0, 0));
    const std::function<void()> steps[] = {
        [&] { file.First("id"); },
        [&] { file.Seek("id", 1); },
        [&] { file.Filter("id", {1}, {}); },
        [&] { file.ChangeKey("name"); },
        [&] { file.Reread(); },
        [&] { file.bIsDeleted(); },
        [&] { file.SavePosition(); },
        [&] { file.Count(); },
        [&] { file.Set("notes", "x"); },
        [&] { file.SaveMemo("notes", "x"); },
    };
    for (const auto& step : steps)
        EXPECT_NE(ErrorOf(step).id, 0U) << "step " << &step - steps;
    // Unlike the steps above, reading an item is no error without a record; it gives NULL.
    EXPECT_TRUE(file.Get("notes").bIsNull());

    file.Open();
    EXPECT_TRUE(file.First("id"));
}

TEST_P(Tables, SomeCallsHaveNothingToDoOnThem) {
    IFileInterface& file = people.Interface();
    HostFile* const own = people.File();
    ASSERT_TRUE(people.First("id"));
    // The log starts after First, so that the statement which fetched the rows is not counted
    // against the calls below.
    const CCallLog log;
    // Starts at -1, so that a 0 afterwards proves the call wrote it.
    int64_t count = -1;
    EXPECT_TRUE(file.bCountOnCurrentCursor(own, &count, 0, 0) && count == 0);
    EXPECT_TRUE(file.bSetLockMode(own, LockMode::ReadWrite) && file.bDropClientResult(own));
    EXPECT_TRUE(file.bResetCursor(own, nullptr) && file.bResetCursor(own, u"name"));
    EXPECT_TRUE(file.bMoveToPerMille(own, u"name", 500, 0, 0) && file.bFreePosition(own, -1));
    // Changing to the key already in use and opening an open file must keep the result. Next then
    // finds record 2 with no new statement, which also shows that the move to 500 thousandths
    // above went nowhere.
    people.ChangeKey("id");
    people.Open();
    EXPECT_EQ(At(people.Next()), "2");
    EXPECT_THAT(log.GetStatements(), testing::IsEmpty());
}

TEST_P(Tables, AreCountedByARecordsetWhenTheDatabaseWillNotCount) {
    const CScopedFault fault({.textContains = "COUNT(", .times = Fault::kAlways});
    // Team 20 has the records 1, 4, 6 and 8, so the filtered count is 4 while Count ignores the
    // filter and gives 8.
    people.Filter("team", {20}, {20});
    ASSERT_EQ(At(people.First()), "1");
    EXPECT_EQ(people.Count(), 8);
    EXPECT_EQ(people.CountFiltered(), 4);
    // Without this the test would also pass if no counting statement had been tried. The Next
    // after it shows that counting by rows leaves the cursor on record 1.
    EXPECT_TRUE(fault.bHasFired());
    EXPECT_EQ(At(people.Next()), "4");
}

TEST_P(Tables, AScanGoesOnFromItsRecordAfterAProviderFailure) {
    for (const char* member : {"Recordset.MoveNext", "Field.get_Value"}) {
        SCOPED_TRACE(member);
        // The count includes the first record itself, so First with 2 lands on id 2.
        ASSERT_EQ(At(people.Move(ReadMode::First, 2, "id")), "2");
        {
            const CScopedFault fault({.member = member});
            EXPECT_NE(ErrorOf([&] { people.Next(); }).id, 0U);
        }
        // The failed Next must not use up a record: the repeated one gives 3, not 4.
        EXPECT_EQ(At(people.Next()), "3");
    }
}

// A row whose values cannot all be read is no record: the cursor stays on its own, whole, and a write of it
// changes nothing. The memo, last of the row, is read on its own road.
TEST_P(Tables, AFieldThatFailsInTheMiddleOfARowLeavesTheRecordWhole) {
    // The row has seven columns with the memo as the last, so one failure comes early in the row
    // and the other as late as its final column.
    for (const size_t nth : {3, 7}) {
        SCOPED_TRACE(nth);
        ASSERT_EQ(At(people.Move(ReadMode::First, 3, "id")), "3");
        const std::string before = people.Row();
        {
            const CScopedFault fault({.member = "Field.get_Value", .nth = nth});
            EXPECT_NE(ErrorOf([&] { people.Next(); }).id, 0U);
        }
        EXPECT_EQ(people.Row(), before);
        // Writes the record with no new values. Had the failed read left values of record 4 in the
        // buffer, they would now show up in row 3, so both rows are checked against the data first
        // inserted.
        people.Modify();
        EXPECT_EQ(database.Lines("SELECT code, team, notes FROM people WHERE id IN (3, 4) ORDER BY id"),
                  Ids({"f|30|third", "a|20|NULL"}));
        EXPECT_EQ(At(people.Next()), "4");
    }
}

TEST_P(Tables, AMemoSavedToAFileIsTheCurrentRecords) {
    const TempFolder folder;
    const std::string path = Narrow(folder.PathOf(u"notes"));
    const auto saved = [&](DataFile& file) {
        file.SaveMemo("notes", path);
        std::string bytes = folder.Read(u"notes");
        // The memos used here are plain ASCII, so in UTF-16 one byte of each character is zero,
        // and dropping those leaves text that compares with a literal.
        std::erase(bytes, '\0');  // UTF-16
        return bytes;
    };
    people.First("id");
    EXPECT_EQ(saved(people), "first");
    people.Seek("code", "f");
    // Finds nothing, so record 3 from the search before stays current although the last search ran
    // on another key. Its memo must be the one saved.
    people.Seek("id", 99);
    EXPECT_EQ(saved(people), "third");

    // The rows of this query are read from memory, and its recordset stands on none of them.
    DataFile query(session, Unparsed("SELECT id, name, notes FROM people"));
    // By name the last row is grace, id 1, whose memo is 'first'.
    ASSERT_TRUE(query.Move(ReadMode::Last, 1, "name"));
    EXPECT_EQ(saved(query), "first");
}

}  // namespace
}  // namespace ov::test
