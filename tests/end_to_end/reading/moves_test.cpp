/*
 * Walks tables and queries in both directions and compares the ids that come back with the
 * engine's own ORDER BY or with known sample records. The fixture pairs keys with the SQL order
 * they stand for, and several tests loop over those pairs. A walk starts from the outcome of a
 * first read and steps until a read fails; that leaves the file on the last record it got, where a
 * walk the other way can begin. Some tests end the transaction between steps, which forces the
 * next step to find its place again. Others inject a provider fault or look at the logged calls.
 */
#include "foundation/errors/error_id.h"
#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class Moves : public WithPeople {
protected:
    // The order is spelled out in SQL, so the expectation does not come from the code under test.
    // Where key values can repeat, id closes the list; without it the engine could return equal
    // rows in either order and the comparison would be left to chance. A new key with duplicates
    // needs the same ending.
    struct Key {
        const char* name;
        const char* order;
    };
    static constexpr Key kKeys[] = {
        {"id", "id"},
        {"code", "code"},
        {"team", "team, id"},
        {"name", "name, id"},
        {"born", "born, id"},
        {"score", "score, id"},
        {"team_name", "team, name, id"},
        {"team_down_name", "team DESC, name, id"},
    };

    Ids InOrderOf(const Key& key) { return Select(std::string("ORDER BY ") + key.order); }
};
OV_RUN_ON_EACH_ROAD(Moves);

TEST_P(Moves, EveryKeyReadsInTheOrderOfTheDatabaseBothWays) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(Onward(people.First(key.name)), InOrderOf(key));
        EXPECT_EQ(Backward(people.Last(key.name)), Reversed(InOrderOf(key)));
    }
}

// Each case breaks one provider call that a single step makes. The error has to tell a failed move
// from a failed status query, and only the move itself names the direction in its text.
TEST_P(Moves, AStepForwardThatFailsSaysWhichOfItsCallsFailed) {
    const struct {
        const char* member;
        ErrorId id;
        bool namesTheDirection;
    } cases[] = {
        {"Recordset.MoveNext", ErrorId::MoveFailed, true},
        {"Recordset.get_EOF", ErrorId::MoveFailed, false},
        {"Recordset.get_Status", ErrorId::RecordStatusFailed, false},
    };
    for (const auto& [member, id, namesTheDirection] : cases) {
        SCOPED_TRACE(member);
        // First and Next put the file on record 2 with its result open, so the fault strikes a
        // plain step and not the opening of a query.
        ASSERT_TRUE(people.First("id"));
        ASSERT_TRUE(people.Next());
        {
            // The fault lasts only for this block; the Seek after it must run with the provider
            // working again.
            const CScopedFault fault({.member = member});
            const ModuleError error = ErrorOf([&] { people.Next(); });
            EXPECT_EQ(ErrorId{error.id}, id) << error.what();
            EXPECT_EQ(std::string(error.what()).find("NEXT") != std::string::npos, namesTheDirection)
                << error.what();
        }
        // The file reads on from where the provider left it.
        EXPECT_TRUE(people.Seek("id", 2));
        EXPECT_EQ(people.Row({"id"}), "2");
    }
}

TEST_P(Moves, GiveEveryValueOfTheRecord) {
    ASSERT_TRUE(people.First("id"));
    EXPECT_EQ(people.Row({"id", "code", "team", "name", "born", "score", "notes"}),
              "1|h|20|grace|19061209|7|first");
    // Record 2 has no score and no notes, so the 7 and the text just read from record 1 must give
    // way to NULL and not linger.
    ASSERT_TRUE(people.Next());
    EXPECT_EQ(people.Row({"id", "code", "team", "name", "born", "score", "notes"}),
              "2|c|10|alan|19120623|NULL|NULL");
}

TEST_P(Moves, AKeyIsTakenUpFromAnyRecordInBothDirections) {
    for (const Key& key : kKeys) {
        // The score key contains NULL, as in record 2. Taking it up in the middle depends on which
        // end NULL sorts to, so the test holds only where engine and dialect agree.
        if (std::string_view(key.name) == "score" && !bEngineSortsNullAsTheDialectSays())
            continue;
        const Ids all = InOrderOf(key);
        for (auto from = all.begin(); from != all.end(); ++from) {
            SCOPED_TRACE(key.name + (" from " + *from));
            const auto takeUp = [&] {
                // The detour through a second key makes the last ChangeKey a real change. The id
                // key needs another partner, since changing from id to id would change nothing.
                const bool sameKey = std::string_view(key.name) == "id";
                ASSERT_TRUE(people.Seek("id", std::stoi(*from)));
                people.ChangeKey(sameKey ? "code" : "id");
                people.ChangeKey(key.name);
            };
            takeUp();
            EXPECT_EQ(Onward(people.Next()), Ids(from + 1, all.end()));
            // The walk before ran off the end and stayed on the last record, so going back from
            // the current record covers the whole key, even when the start was the last record and
            // Next found nothing.
            EXPECT_EQ(Backward(true), Reversed(all));
            takeUp();
            EXPECT_EQ(Backward(people.Previous()), Reversed(Ids(all.begin(), from)));
            EXPECT_EQ(Onward(true), all);
        }
    }
}

TEST_P(Moves, RunningOffAnEndLeavesTheRecordAndThePosition) {
    EXPECT_EQ(At(people.First("id")), "1");
    // Failing twice must not count as two steps back: the file stays on 1, and the next step
    // forward gives 2, not 1 again.
    EXPECT_FALSE(people.Previous());
    EXPECT_FALSE(people.Previous());
    EXPECT_EQ(At(true), "1");
    EXPECT_EQ(At(people.Next()), "2");

    EXPECT_EQ(At(people.Last()), "8");
    EXPECT_FALSE(people.Next());
    EXPECT_EQ(At(people.Previous()), "7");
    EXPECT_EQ(At(people.Next()), "8");
}

TEST_P(Moves, EachKeyKeepsItsOwnPosition) {
    EXPECT_EQ(At(people.Next("id")), "1");  // nothing was read yet
    EXPECT_EQ(At(people.Last("code")), "1");
    EXPECT_EQ(At(people.Next("id")), "2");
    EXPECT_EQ(At(people.Previous("code")), "5");
    EXPECT_EQ(At(people.Next("born")), "1");  // a key that was never read starts from the current record
    // Reading by code and born has since made 5 and then 1 the current record. From record 1 this
    // step would give 2; the answer 3 shows that id goes on from its own last position, 2.
    EXPECT_EQ(At(people.Next("id")), "3");
}

TEST_P(Moves, ALongMoveGoesItsFullCountOrNotAtAll) {
    // A fetch window far shorter than the moves.
    ConnectionSettings settings = database.Settings();
    settings.name = "small window";
    // With two rows in the window, a move by 6 or 4 has to cross several fetches.
    settings.cacheSize = 2;
    Session other(host.Driver(), settings);
    DataFile file(other, "people");
    const auto at = [&](ReadMode mode, int count) {
        return file.Move(mode, count, "id") ? file.Get("id").Text() : "none";
    };

    // First and Last count the end record as one, so First with 6 lands on the sixth record and
    // Last with 3 goes 8, 7, 6.
    EXPECT_EQ(at(ReadMode::First, 6), "6");
    EXPECT_EQ(at(ReadMode::Previous, 4), "2");
    // Seven on from 2 would be 9, past the last record, 8. The move fails as a whole and the file
    // stays on 2, so the next move by 3 gives 5.
    EXPECT_EQ(at(ReadMode::Next, 7), "none");
    EXPECT_EQ(at(ReadMode::Next, 3), "5");
    EXPECT_EQ(at(ReadMode::Previous, 4), "1");  // back past the start of a result that began after 2
    EXPECT_EQ(at(ReadMode::Last, 3), "6");
    // A negative count turns the direction round: two back from 6 is 4.
    EXPECT_EQ(at(ReadMode::Next, -2), "4");
}

TEST_P(Moves, AnEmptyTableHasNoRecordUntilOneIsAdded) {
    database.Execute("DELETE FROM people");
    EXPECT_FALSE(people.First("name"));
    EXPECT_FALSE(people.Next());
    EXPECT_FALSE(people.Previous());
    EXPECT_EQ(people.Count(), 0);
    people.Add({{"id", 9}, {"code", "z"}, {"team", 1}, {"name", "new"}, {"born", Value::Date("20000101")}});
    // The added record is itself the answer: with no position in the key yet, Next begins at its
    // start and does not look for something after record 9.
    EXPECT_EQ(At(people.Next()), "9");
}

TEST_P(Moves, AScanIsOneSelectSortedByTheKeyAndThenTheIdentifier) {
    const CCallLog log;
    Onward(people.First("team_name"));
    Backward(people.Last("code"));
    // The numbers are places in the select list: 3 is team, 4 is name and 1 is id. The code key
    // gets no id behind it, and reading from its end is done by sorting downwards. Exactly two
    // statements may appear, so the steps within a scan must send none of their own.
    EXPECT_THAT(log.GetStatements(),
                ElementsAre(EndsWith("\r\nORDER BY 3,4,1"), EndsWith("\r\nORDER BY 2 DESC")));
}

TEST_P(Moves, TurnRoundWhateverTheCursorCanDo) {
    // These pairs ask for cursors and locks that differ in how far they can go back by themselves;
    // the same moves must give the same records under each.
    const std::pair<ReadOptions, RecordAccess> manners[] = {
        {ReadOption::ForwardOnly, RecordAccess::Unlocked},
        {ReadOption::SinglePass, RecordAccess::Unlocked},
        {{ReadOption::NoRefresh, ReadOption::BrowsedSet}, RecordAccess::Unlocked},
        {{}, RecordAccess::WriteLock},
    };
    for (const auto& [options, access] : manners) {
        SCOPED_TRACE(options.nBits());
        people.SetReadOptions(options);
        people.SetAccess(access);
        const Ids all = Select("ORDER BY code");
        EXPECT_EQ(Onward(people.First("code")), all);
        EXPECT_EQ(Backward(true), Reversed(all));
        // The walk back ended on all[0], so 4 forward is all[4] and 2 back is all[2], which is the
        // position saved below.
        EXPECT_EQ(At(people.Move(ReadMode::Next, 4)), all[4]);
        EXPECT_EQ(At(people.Move(ReadMode::Previous, 2)), all[2]);
        const int32_t position = people.SavePosition();
        EXPECT_EQ(At(people.Last()), all[7]);
        EXPECT_EQ(At(people.Previous()), all[6]);
        EXPECT_EQ(At(people.Next()), all[7]);
        people.RestorePosition(position);
        // The reads at the far end must not disturb the saved position: after restoring all[2],
        // the next record is all[3].
        EXPECT_EQ(At(people.Next()), all[3]);
    }
}

// A UNIQUE constraint lets (1, NULL) in twice, here with marks 3 and 4, so a and b alone do not
// settle the place of a record. With NULL first the expected marks are 12345, with NULL last
// 53421.
TEST_P(Moves, AKeyWithNullsInItIsNotTakenForUnique) {
    if (!bEngineSortsNullAsTheDialectSays())
        GTEST_SKIP() << "The stand-in sorts NULL to the other end.";
    database.Execute("CREATE TABLE pairs (a INTEGER, b INTEGER, mark INTEGER NOT NULL, UNIQUE (a, b))");
    database.Execute(
        "INSERT INTO pairs VALUES (1, NULL, 4), (1, 1, 5), (NULL, NULL, 1), (1, NULL, 3), (NULL, 0, 2)");
    DataFile pairs(session,
                   DeclareTable("pairs", {{"a", ItemType::Int32},
                                          {"b", ItemType::Int32},
                                          {"mark", ItemType::Int32},
                                          {.name = "ab", .key = KeyFlag::Unique, .components = {"a", "b"}}}));
    const auto walk = [&](bool found, ReadMode mode) {
        std::string marks;
        // The limit of 9 stops a walk that keeps finding the same record, so that the test fails
        // instead of hanging.
        for (; found && marks.size() < 9; found = pairs.Move(mode, 1)) {
            marks += pairs.Get("mark").Text();
            // Each step must resume from the values of the record. If mark took no part in that,
            // the step from 3 would repeat 3 or skip 4.
            EndATransaction();
        }
        return marks;
    };
    std::string inOrder;
    for (const std::string& mark : database.Lines("SELECT mark FROM pairs ORDER BY a, b, mark"))
        inOrder += mark;
    EXPECT_EQ(walk(pairs.First("ab"), ReadMode::Next), inOrder);
    EXPECT_EQ(walk(pairs.Last("ab"), ReadMode::Previous), std::string(inOrder.rbegin(), inOrder.rend()));
}

TEST_P(Moves, ALockIsAskedOfTheProviderAlsoWhenAScanIsTakenUpAgain) {
    const auto lockOfLastOpen = [&](RecordAccess access) {
        const CCallLog log;
        people.SetAccess(access);
        people.First("name");
        EndATransaction();
        people.Next();
        // The log begins inside the lambda, so the last Open is the one that Next caused after the
        // transaction ended, not the one from First. Its third number is the lock type.
        return static_cast<ado::LockType>(log.GetCalls("Recordset.Open").back().numbers.at(2));
    };
    EXPECT_EQ(lockOfLastOpen(RecordAccess::ReadWriteLock), ado::LockType::Pessimistic);
    // Running this second shows that the stricter lock does not stick to the file once the access
    // is lowered.
    EXPECT_EQ(lockOfLastOpen(RecordAccess::Unlocked), ado::LockType::Optimistic);
}

TEST_P(Moves, NeedNeitherKeepACopyNorMove) {
    const auto read = [&](ReadMode mode, int64_t count, bool save) {
        // The call goes straight to the interface because it takes the count and the flag for
        // keeping a copy as they are, including a count of 0.
        people.Check(people.Interface().bReadOnKeyCursor(people.File(), u"id", mode, count, save,
                                                         RecordAccess::Unlocked, 0, 0));
        return At(!people.bIsOut());
    };
    EXPECT_EQ(read(ReadMode::First, 0, false), "none");  // only runs the query
    EXPECT_EQ(read(ReadMode::Next, 1, false), "1");
    EXPECT_EQ(read(ReadMode::Next, 2, false), "3");
    // A count of 0 stays on the record and reads it again, so 3 comes back and the next step gives
    // 4.
    EXPECT_EQ(read(ReadMode::Next, 0, true), "3");
    EXPECT_EQ(read(ReadMode::Next, 1, false), "4");

    // The copy against which a modify tells what changed is made when it is needed.
    people.Modify({{"name", "barbara"}});
    EXPECT_THAT(Select("WHERE name = 'barbara' ORDER BY id"), ElementsAre("3", "4"));

    EXPECT_EQ(read(ReadMode::Next, 4, true), "8");
    EXPECT_EQ(read(ReadMode::Next, 1, true), "none");
    // Running off the end left no record, but the position is still on 8, and a count of 0 brings
    // it back.
    EXPECT_EQ(read(ReadMode::Next, 0, true), "8");

    // A count that the provider cannot take is not cut down to one that it can.
    EXPECT_THAT(ErrorOf([&] { read(ReadMode::Previous, (int64_t{1} << 32) + 1, true); }),
                IsError(170116, "112.8"));
    // Cut to 32 bits, the count above would be 1 and would quietly read record 7. This one has no
    // positive counterpart in 64 bits, so it cannot simply be negated. Neither may move the file,
    // which the step to 7 below confirms.
    EXPECT_EQ(read(ReadMode::Previous, INT64_MIN, true), "none");
    EXPECT_EQ(read(ReadMode::Previous, 1, true), "7");
}

TEST_P(Moves, ASimpleKeyDeclaredDescendingIsReadFromItsHighestValue) {
    database.Execute("CREATE TABLE scores (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)");
    database.Execute("INSERT INTO scores VALUES (1, 20), (2, 10), (3, 30), (4, 20)");
    const Ref<ITableDescription> declared = DeclareTable(
        "scores", {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                   {.name = "n",
                    .type = ItemType::Int32,
                    .key = {KeyFlag::Duplicates, KeyFlag::Descending},
                    .nullable = false}});
    session.Declare(declared);
    // Only n runs down; equal values still go by rising id. The rows come as 3, 1, 4, 2, and from
    // 20 on as 1, 4, 2.
    const Ids down = database.Lines("SELECT id FROM scores ORDER BY n DESC, id");
    const Ids fromTwenty = database.Lines("SELECT id FROM scores WHERE n <= 20 ORDER BY n DESC, id");

    // The table, and a query of it on the database and with its rows in memory.
    DataFile table(session, declared);
    DataFile query(session, Parsed("SELECT id, n FROM scores"));
    DataFile inMemory(session, Parsed("SELECT id, n FROM scores"));
    inMemory.SetReadOptions({ReadOption::BrowsedSet, ReadOption::NoRefresh});
    // The lambda below reads through this pointer, so it must be set before each use and match the
    // file whose First, Last or Seek is passed in.
    DataFile* file = nullptr;
    const auto onward = [&](bool found, ReadMode mode, bool endTransactions = false) {
        Ids ids;
        for (; found && ids.size() < 9; found = file->Move(mode, 1)) {
            ids.push_back(file->Get("id").Text());
            if (endTransactions)
                EndATransaction();
        }
        return ids;
    };
    for (DataFile* each : {&table, &query, &inMemory}) {
        file = each;
        SCOPED_TRACE(file == &table ? "table" : file == &query ? "query" : "in memory");
        EXPECT_EQ(onward(file->First("n"), ReadMode::Next), down);
        EXPECT_EQ(onward(file->Last("n"), ReadMode::Previous), Reversed(down));
        EXPECT_EQ(onward(file->First("n"), ReadMode::Next, true), down);
        EXPECT_EQ(onward(file->Last("n"), ReadMode::Previous, true), Reversed(down));
        EXPECT_EQ(onward(file->Seek("n", 20), ReadMode::Next), fromTwenty);
        ASSERT_TRUE(file->Seek("n", 20));
        // Seek lands on record 1, the first of the two with 20, so only record 3 with 30 lies
        // before it.
        EXPECT_EQ(onward(file->Previous(), ReadMode::Previous), Ids{"3"});
    }

    // Bounds are given as the key reads, from the high one.
    file = &table;
    // The open end at 20 drops records 1 and 4, and 30 lies before it, which leaves record 2 with
    // 10.
    table.Filter("n", {20, false}, {10});
    EXPECT_EQ(onward(table.First("n"), ReadMode::Next), Ids{"2"});
    EXPECT_EQ(table.CountFiltered(), 1);
}

// Ending a transaction takes the result away, so each step has to find its place again by counting.
TEST_P(Moves, IdenticalRecordsAreEachReadOnce) {
    // The table has one column and no key, so nothing in a row tells it from its equals. Sorted,
    // the marks are 1, 2, 2, 2, 3, 3.
    database.Execute("CREATE TABLE tally (mark INTEGER)");
    database.Execute("INSERT INTO tally VALUES (2), (1), (2), (3), (2), (3)");
    DataFile tally(session, "tally");
    const auto walk = [&](std::string_view steps) {
        std::string marks;
        for (const char step : steps) {
            EndATransaction();
            const bool found = step == '['   ? tally.First()
                               : step == ']' ? tally.Last()
                               : step == '>' ? tally.Next()
                                             : tally.Previous();
            marks += found ? tally.Get("mark").Text() : "-";
        }
        return marks;
    };
    EXPECT_EQ(walk("[>>>>>>"), "122233-");
    EXPECT_EQ(walk("]<<<<<<"), "332221-");
    // Turning round inside the run of equal marks must keep count: the places visited are 1, 2, 3,
    // 2, 1, 2, 3, 4, 5, 4, 3.
    EXPECT_EQ(walk("[>><<>>>><<"), "12221222322");

    EXPECT_EQ(walk("[>"), "12");
    tally.Delete();
    // Deleting the second record leaves 1, 2, 2, 3, 3. The count must allow for the missing row,
    // or one of the two remaining 2s would be skipped.
    EXPECT_EQ(walk(">>>"), "223");
}

}  // namespace
}  // namespace ov::test
