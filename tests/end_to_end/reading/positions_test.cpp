/*
 * Checks saved positions and, with them, how the cursor finds its record again after commits,
 * writes, searches and changes of key or filter. A position is saved on a known record, something
 * disturbs the result, and the restored record and its neighbours are compared with the order of
 * the key. Most expectations rest on the order by team, which is 2, 5, 1, 4, 6, 8, 3, 7.
 * RestorePosition gives up the position unless its second argument is true, so a test that needs
 * it twice has to ask for that.
 */
#include <functional>

#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;

class Positions : public WithPeople {};
OV_RUN_ON_EACH_ROAD(Positions);

TEST_P(Positions, LeadBackWhateverBecameOfTheResult) {
    const std::pair<const char*, std::function<void()>> detours[] = {
        {"same result", [&] { Onward(true); }},
        {"another select", [&] { people.Last(); }},
        {"another key", [&] { people.Seek("id", 7); }},
        {"commit", [&] { EndATransaction(); }},
    };
    for (const auto& [name, detour] : detours) {
        SCOPED_TRACE(name);
        // Third by team, with records on both sides, so that reading on can be checked in both
        // directions.
        ASSERT_EQ(At(people.Move(ReadMode::First, 3, "team")), "1");
        const int32_t position = people.SavePosition();
        detour();
        people.RestorePosition(position, true);
        EXPECT_EQ(people.Row({"id", "notes"}), "1|first");
        // The order 4, 6, 8, 3, 7 is that of team, so the restore brought the key back along with
        // the record, even after the search by id.
        EXPECT_THAT(Onward(people.Next()), ElementsAre("4", "6", "8", "3", "7"));
        people.RestorePosition(position);
        EXPECT_THAT(Backward(people.Previous()), ElementsAre("5", "2"));
        // The restore before this one did not keep the position, so its number is no longer valid.
        EXPECT_EQ(ErrorOf([&] { people.RestorePosition(position); }).id, 11U);
    }
}

TEST_P(Positions, FollowTheirRecordUntilItIsDeleted) {
    ASSERT_TRUE(people.Seek("code", "c"));
    const int32_t position = people.SavePosition();
    people.Modify({{"code", "z"}});
    people.First();
    people.RestorePosition(position, true);
    EXPECT_EQ(people.Row({"id", "code"}), "2|z");
    // The code is now 'z', behind 'h' of record 1. Coming from the old place at 'c', Previous
    // would have given record 6 with 'b'.
    EXPECT_EQ(At(people.Previous()), "1");

    people.RestorePosition(position, true);
    people.Delete();
    EXPECT_EQ(ErrorOf([&] { people.RestorePosition(position); }).kind, ErrorKind::KeyNotFound);
}

TEST_P(Positions, OneWhoseRecordIsGoneStopsTheKeyUntilItIsReadAnew) {
    ASSERT_TRUE(people.Seek("id", 3));
    const int32_t position = people.SavePosition();
    people.Last();
    // Deleted behind the module's back, so only the restore can discover that the record is gone.
    database.Execute("DELETE FROM people WHERE id = 3");
    EXPECT_THAT(ErrorOf([&] { people.RestorePosition(position); }), IsError(13, "3.23"));
    EXPECT_FALSE(people.Next());
    // The failed restore has used up the position all the same; the error is now that of an
    // unknown position, no longer that of a lost record.
    EXPECT_THAT(ErrorOf([&] { people.RestorePosition(position); }), IsError(11, "3.2"));
    // Reading from the start of the key gets it going again: without record 3 the third by id is
    // 4.
    EXPECT_EQ(At(people.Move(ReadMode::First, 3)), "4");
}

TEST_P(Positions, KeepTheirSearchAndARecordJustAdded) {
    ASSERT_TRUE(people.Seek("team", 10));
    const int32_t searched = people.SavePosition();
    people.Add({{"id", 9}, {"code", "z"}, {"team", 35}, {"name", "new"}, {"born", Value::Date("20000101")}});
    const int32_t added = people.SavePosition();
    EXPECT_FALSE(people.bSamePosition(searched, added));

    people.Seek("team", 40);
    people.RestorePosition(searched);
    // The position brings back the value sought, 10, though 40 was sought since. Record 5 still
    // matches it, and the next one, record 1 of team 20, does not.
    EXPECT_TRUE(people.Next() && people.bMatches());
    EXPECT_FALSE(people.Next() && people.bMatches());

    people.RestorePosition(added);
    EXPECT_EQ(At(true), "9");
    EXPECT_EQ(At(people.Next()), "5");  // an add does not move the key
}

// They hold rows of a cache that is emptied, and then released.
TEST_P(Positions, EndWithTheFile) {
    // DeleteAll comes second because the rows are gone after it.
    for (const auto end : {&DataFile::Close, &DataFile::DeleteAll}) {
        people.First("name");
        // Identifier and code derive from the count so that the second round does not collide with
        // the row added in the first: 18 and '8', then 19 and '9'.
        people.Add({{"id", 10 + people.Count()},
                    {"code", std::to_string(people.Count())},
                    {"team", 1},
                    {"name", "new"},
                    {"born", Value::Date("20000101")}});
        const int32_t position = people.SavePosition();
        (people.*end)();
        people.Open();
        EXPECT_THAT(ErrorOf([&] { people.RestorePosition(position); }), IsError(11, "3.2"));
    }
}

TEST_P(Positions, PutTheirFilterBackOnlyWhenAsked) {
    people.Filter("id", {2}, {4});
    people.First();
    const int32_t position = people.SavePosition();
    people.Filter("id", {7}, {});
    people.First();

    people.RestorePosition(position, true);
    // Record 2 lies outside the filter from 7 upward that is still in force. It is current because
    // it was restored, and the scan then goes on with what the filter lets through.
    EXPECT_THAT(Onward(true), ElementsAre("2", "7", "8"));
    people.RestorePosition(position, false, RestoreOption::Filter);
    EXPECT_THAT(Onward(true), ElementsAre("2", "3", "4"));
}

TEST_P(Positions, AreEqualWhenOnOneRecord) {
    people.First("id");
    const int32_t first = people.SavePosition();
    people.Last("id");  // the first row of another result
    const int32_t last = people.SavePosition();
    // The highest code is 'h', which belongs to record 1, so two different keys lead to one
    // record.
    people.Last("code");
    const int32_t firstByCode = people.SavePosition();

    EXPECT_FALSE(people.bSamePosition(first, last));
    EXPECT_TRUE(people.bSamePosition(first, firstByCode));
    people.FreePosition(last);
    EXPECT_EQ(ErrorOf([&] { people.bSamePosition(first, last); }).id, 11U);
}

TEST_P(Positions, CanBeGivenInThousandths) {
    people.First("team");
    // The place in the key, counted from 1, over the number of rows: 1 of 8 gives 125, and record
    // 3, seventh by team, gives 875.
    EXPECT_EQ(people.nPerMille(), 125);
    people.Seek("team", 30);
    EXPECT_EQ(people.nPerMille(), 875);
    EXPECT_EQ(At(people.Next()), "7");  // counting has not moved the cursor
    EXPECT_EQ(people.nPerMille(), 1000);

    // 500 is the fourth of eight, record 4. 0 has no row of its own and gives the first.
    for (const auto& [perMille, id] : {std::pair{500, "4"}, {0, "2"}, {1000, "7"}}) {
        people.MoveToPerMille(perMille);
        EXPECT_EQ(At(!people.bIsOut()), id);
    }

    people.Filter("team", {20}, {20});
    people.First();
    // Under the filter only 1, 4, 6 and 8 count, so the first is 1 of 4, and 750 is the third,
    // record 6.
    EXPECT_EQ(people.nPerMille(), 250);
    people.MoveToPerMille(750);
    EXPECT_EQ(At(true), "6");
}

TEST_P(Positions, ARereadShowsWhatOthersHaveDone) {
    ASSERT_TRUE(people.Seek("id", 3));
    database.Execute("UPDATE people SET name = 'barb' WHERE id = 3");
    EXPECT_TRUE(people.Reread());
    EXPECT_EQ(people.Get("name").Text(), "barb");

    database.Execute("DELETE FROM people WHERE id = 3");
    EXPECT_FALSE(people.Reread());
    // A reread that finds no row leaves the old values in place, and the scan can still go on from
    // where the record was.
    EXPECT_EQ(people.Get("name").Text(), "barb");
    EXPECT_EQ(At(people.Next()), "4");
}

TEST_P(Positions, EditsSurviveTheSearchForTheirRecord) {
    const std::pair<const char*, std::function<void()>> detours[] = {
        {"commit", [&] { EndATransaction(); }},
        {"new key", [&] { people.ChangeKey("born"); }},
        {"other key current", [&] { people.Seek("id", 99); }},
        {"filtered out", [&] { people.Filter("team", {10}, {10}); }},
    };
    for (const auto& [name, detour] : detours) {
        SCOPED_TRACE(name);
        people.First("id");
        ASSERT_TRUE(people.Seek("code", "f"));
        // The name of the detour is written as data, so the query below finds only what this round
        // wrote. It must land in record 3 although the detour has moved the key, searched in vain
        // or filtered the record out.
        people.Set({{"name", name}, {"notes", name}});
        detour();
        people.Modify();
        EXPECT_EQ(database.Line("SELECT id, notes FROM people WHERE name = '" + std::string(name) + "'"),
                  std::string("3|") + name);
    }
}

TEST_P(Positions, AScanGoesOnAcrossItsOwnWrites) {
    Ids seen;
    // The limit of 20 ends the loop if a write should send the scan back to rows it has already
    // seen.
    for (bool found = people.First("team"); found && seen.size() < 20; found = people.Next()) {
        seen.push_back(At(true));
        if (seen.back() == "5")
            people.Delete();
        else if (seen.back() == "4")
            people.Modify({{"team", 5}});
        else if (seen.back() == "6")
            people.Add(
                {{"id", 9}, {"code", "z"}, {"team", 35}, {"name", "new"}, {"born", Value::Date("20000101")}});
        else
            people.Modify({{"score", 1}});
    }
    // Record 5 is deleted while current and the scan goes on to 1. Record 4 moves to team 5,
    // before all others, yet 6 comes next. Record 9, added with team 35 while on 6, turns up
    // between 3 (30) and 7 (40).
    EXPECT_THAT(seen, ElementsAre("2", "5", "1", "4", "6", "8", "3", "9", "7"));
    EXPECT_THAT(Select("WHERE score = 1 ORDER BY id"), ElementsAre("1", "2", "3", "7", "8", "9"));
}

}  // namespace
}  // namespace ov::test
