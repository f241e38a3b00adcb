/*
 * Searches a small table of people by key value or by prefix, then reads on from where the search
 * stopped. A search moves the current record and answers whether that record matches; the fixture
 * turns both into one word. Later tests walk forward and backward from there and compare the walk
 * with a SELECT in the same order. The expected numbers are record ids, and equal keys are ordered
 * by id, so team order is 2, 5, 1, 4, 6, 8, 3, 7.
 */
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;

class Searches : public WithPeople {
protected:
    // Where a search stopped: "4" on a match, "near 4" on a neighbour, or "none".
    std::string Outcome(bool matches) {
        // The search in the argument has run before this line, so bIsOut() and At() describe where
        // it stopped.
        return people.bIsOut() ? "none" : (matches ? "" : "near ") + At(true);
    }
};
OV_RUN_ON_EACH_ROAD(Searches);

TEST_P(Searches, StopOnTheValueOrOnItsNeighbour) {
    struct Case {
        const char* key;
        Value value;
        const char* first;
        const char* last;
    };
    // Team 25 has no members: Seek goes up to 3, the first of the next team, and SeekLast goes
    // down to 8, the last of team 20. Beyond an end there is no neighbour on one side, so id 9
    // gives "none" and "near 8".
    const Case cases[] = {
        {"id", 5, "5", "5"},
        {"id", 9, "none", "near 8"},
        {"id", 0, "near 1", "none"},
        {"team", 20, "1", "8"},
        {"team", 25, "near 3", "near 8"},
        {"name", "alan", "2", "6"},
        {"name", "al", "near 2", "near 8"},
        {"name", "o'hara", "none", "near 1"},
        {"born", Value::Date("19120623"), "2", "8"},
        {"born", Value::Date("19200101"), "near 7", "near 4"},
        {"team_name", people.KeyValue("team_name", {20, "ada"}), "4", "8"},
        {"team_name", people.KeyValue("team_name", {20, "zoe"}), "near 3", "near 1"},
    };
    // The loop variable must stay a reference, because the trace gets the case number by
    // subtracting the array's start from its address.
    for (const Case& search : cases) {
        SCOPED_TRACE(testing::Message() << search.key << ", case " << &search - cases);
        EXPECT_EQ(Outcome(people.Seek(search.key, search.value)), search.first);
        EXPECT_EQ(Outcome(people.SeekLast(search.key, search.value)), search.last);
    }
}

TEST_P(Searches, APrefixMatchesWhatBeginsWithIt) {
    EXPECT_EQ(Outcome(people.SeekPrefix("name", "al")), "2");
    EXPECT_EQ(Outcome(people.SeekLastPrefix("name", "al")), "5");
    EXPECT_EQ(Outcome(people.SeekPrefix("name", "c")), "near 7");
    // Several names begin with "a", so a percent sign taken as a wildcard would find one of them.
    EXPECT_FALSE(people.SeekPrefix("name", "a%"));
    // A composite value with its first part alone serves as a prefix: in team 20 the names run
    // from record 4 to record 1.
    EXPECT_EQ(Outcome(people.SeekPrefix("team_name", people.KeyValue("team_name", {20}))), "4");
    EXPECT_EQ(Outcome(people.SeekLastPrefix("team_name", people.KeyValue("team_name", {20}))), "1");
}

TEST_P(Searches, APrefixHasNoWildcards) {
    if (bThrough(kJetProvider) || bThrough(kSqlServerProvider))
        GTEST_SKIP() << "SQLite does not know the brackets of their patterns.";
    const std::string names[] = {"a%b", "a_b", "a'b", "a\\b", "a[b]", "a\\%", "\u00E9t\u00E9"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name searches move the current record, so each round returns to 7 before renaming
        // it.
        ASSERT_TRUE(people.Seek("id", 7));
        people.Modify({{"name", name}});
        EXPECT_EQ(Outcome(people.SeekPrefix("name", name.substr(0, 2))), "7");
        EXPECT_EQ(Outcome(people.SeekLastPrefix("name", name)), "7");
        // After the last match, the record before must not match; a wildcard reading of "a_b" or
        // "a%b" could let others in.
        EXPECT_FALSE(people.Previous() && people.bMatches());
    }
}

TEST_P(Searches, TheFirstDigitsOfADateFindItsYearOrMonth) {
    EXPECT_EQ(Outcome(people.SeekPrefix("born", "1912")), "2");
    EXPECT_EQ(Outcome(people.SeekLastPrefix("born", "191")), "4");
    EXPECT_EQ(Outcome(people.SeekPrefix("born", "191207")), "near 4");
    EXPECT_EQ(Onward(people.SeekPrefix("born", "191206")),
              Select("WHERE born > '1910-01-01' ORDER BY born, id"));

    // What lies beyond the year, in the same team, is selected by "not in that year".
    Value teamAndYear = people.KeyValue("team_born", {20});
    teamAndYear = Value::Binary(teamAndYear.Text() + "1912");
    // Record 8 is the match in 1912; 4 and 6 are the rest of team 20 beyond that year, and 3 and 7
    // belong to later teams.
    EXPECT_THAT(Onward(people.SeekPrefix("team_born", teamAndYear)), ElementsAre("8", "4", "6", "3", "7"));
}

TEST_P(Searches, NullIsAValueOfTheKey) {
    EXPECT_EQ(Outcome(people.Seek("score", nullptr)), "2");
    EXPECT_EQ(Outcome(people.SeekLast("score", nullptr)), "5");
    if (!bEngineSortsNullAsTheDialectSays())
        return;
    const Ids all = Select("ORDER BY score, id");
    EXPECT_EQ(Onward(people.Seek("score", nullptr)), Ids(std::ranges::find(all, "2"), all.end()));
    // The + 1 keeps record 7, where the search for 0 stops, in the expected range.
    EXPECT_EQ(Backward(people.Seek("score", 0)), Reversed(Ids(all.begin(), std::ranges::find(all, "7") + 1)));
}

TEST_P(Searches, ReadingOnTellsWhenTheMatchesEnd) {
    std::vector<std::string> seen{Outcome(people.Seek("name", "alan"))};
    for (const ReadMode mode :
         {ReadMode::Next, ReadMode::Next, ReadMode::Previous, ReadMode::Previous, ReadMode::Previous}) {
        people.Move(mode, 1);
        seen.push_back(Outcome(people.bMatches()));
    }
    EXPECT_THAT(seen, ElementsAre("2", "6", "near 5", "6", "2", "near 8"));
}

TEST_P(Searches, TheWholeKeyCanBeReadFromWhereTheyStop) {
    const Ids all = Select("ORDER BY team, id");
    for (const int team : {10, 20, 25, 40}) {
        SCOPED_TRACE(team);
        const std::string value = std::to_string(team);
        people.Seek("team", team);
        EXPECT_EQ(Onward(!people.bIsOut()), Select("WHERE team >= " + value + " ORDER BY team, id"));
        // Reading back starts where reading onward ended, and must cross the whole key, including
        // what lies before the sought team.
        EXPECT_EQ(Backward(true), Reversed(all));
        people.SeekLast("team", team);
        EXPECT_EQ(Backward(!people.bIsOut()),
                  Reversed(Select("WHERE team <= " + value + " ORDER BY team, id")));
        EXPECT_EQ(Onward(true), all);
    }

    EXPECT_FALSE(people.Seek("team", 99));
    EXPECT_FALSE(people.Next());
    // The search for 99 ran off the end, so the first step back lands on the last record.
    EXPECT_EQ(Backward(people.Previous()), Reversed(all));
}

TEST_P(Searches, DoNotLimitLaterMoves) {
    ASSERT_TRUE(people.Seek("team", 30));
    people.EndSearch();
    EXPECT_EQ(At(people.Next()), "7");

    ASSERT_TRUE(people.Seek("team", 20));
    // Five steps from record 1 pass 4, 6, 8 and 3 to reach 7, well outside team 20.
    EXPECT_EQ(At(people.Move(ReadMode::Next, 5)), "7");
    ASSERT_TRUE(people.Seek("team", 20));
    // The count for First starts at the first record itself, so 2 means the second of the whole
    // key, not of team 20.
    EXPECT_EQ(At(people.Move(ReadMode::First, 2)), "5");

    people.SetReadOptions(ReadOption::NoRefresh);
    ASSERT_TRUE(people.Seek("team", 20));
    // Even without a refresh, the last record is that of the key, 7, and not 8, the last match.
    EXPECT_EQ(At(people.Last()), "7");
}

TEST_P(Searches, CanBeToldToEndWithTheirMatches) {
    people.SetReadOptions(ReadOption::NoContinuation);
    // Without the option, reading would go on from 5 to record 1 of team 20.
    EXPECT_THAT(Onward(people.Seek("team", 10)), ElementsAre("2", "5"));
}

}  // namespace
}  // namespace ov::test
