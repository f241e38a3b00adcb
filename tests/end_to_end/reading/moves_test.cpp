#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class Moves : public WithPeople {
protected:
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
    // The generic dialect takes NULL for the lowest value when it looks for the rows beyond a record.
    bool bCanResume(const Key& key) const {
        return std::string_view(key.name) != "score" || !database.bHas(Quirk::NullsSortLast);
    }
};
OV_RUN_ON_EACH_ENGINE(Moves);

TEST_P(Moves, EveryKeyReadsInTheOrderOfTheDatabaseBothWays) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(Onward(people.First(key.name)), InOrderOf(key));
        EXPECT_EQ(Backward(people.Last(key.name)), Reversed(InOrderOf(key)));
    }
}

TEST_P(Moves, GiveEveryValueOfTheRecord) {
    ASSERT_TRUE(people.First("id"));
    EXPECT_EQ(people.Row({"id", "code", "team", "name", "born", "score", "notes"}),
              "1|h|20|grace|19061209|7|first");
    ASSERT_TRUE(people.Next());
    EXPECT_EQ(people.Row({"id", "code", "team", "name", "born", "score", "notes"}),
              "2|c|10|alan|19120623|NULL|NULL");
}

TEST_P(Moves, AKeyIsTakenUpFromAnyRecordInBothDirections) {
    for (const Key& key : kKeys) {
        if (!bCanResume(key))
            continue;
        const Ids all = InOrderOf(key);
        for (auto from = all.begin(); from != all.end(); ++from) {
            SCOPED_TRACE(key.name + (" from " + *from));
            const auto takeUp = [&] {
                const bool sameKey = std::string_view(key.name) == "id";
                ASSERT_TRUE(people.Seek("id", std::stoi(*from)));
                people.ChangeKey(sameKey ? "code" : "id");
                people.ChangeKey(key.name);
            };
            takeUp();
            EXPECT_EQ(Onward(people.Next()), Ids(from + 1, all.end()));
            EXPECT_EQ(Backward(true), Reversed(all));
            takeUp();
            EXPECT_EQ(Backward(people.Previous()), Reversed(Ids(all.begin(), from)));
            EXPECT_EQ(Onward(true), all);
        }
    }
}

TEST_P(Moves, RunningOffAnEndLeavesTheRecordAndThePosition) {
    EXPECT_EQ(At(people.First("id")), "1");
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
    EXPECT_EQ(At(people.Next("id")), "3");
}

TEST_P(Moves, ALongMoveGoesItsFullCountOrNotAtAll) {
    // A fetch window far shorter than the moves.
    ConnectionSettings settings = database.Settings();
    settings.name = "small window";
    settings.cacheSize = 2;
    Session other(host.Driver(), settings);
    DataFile file(other, "people");
    const auto at = [&](ReadMode mode, int count) {
        return file.Move(mode, count, "id") ? file.Get("id").Text() : "none";
    };

    EXPECT_EQ(at(ReadMode::First, 6), "6");
    EXPECT_EQ(at(ReadMode::Previous, 4), "2");
    EXPECT_EQ(at(ReadMode::Next, 7), "none");
    EXPECT_EQ(at(ReadMode::Next, 3), "5");
    EXPECT_EQ(at(ReadMode::Previous, 4), "1");  // back past the start of a result that began after 2
    EXPECT_EQ(at(ReadMode::Last, 3), "6");
    EXPECT_EQ(at(ReadMode::Next, -2), "4");
}

TEST_P(Moves, AnEmptyTableHasNoRecordUntilOneIsAdded) {
    database.Execute("DELETE FROM people");
    EXPECT_FALSE(people.First("name"));
    EXPECT_FALSE(people.Next());
    EXPECT_FALSE(people.Previous());
    EXPECT_EQ(people.Count(), 0);
    people.Add({{"id", 9}, {"code", "z"}, {"team", 1}, {"name", "new"}, {"born", Value::Date("20000101")}});
    EXPECT_EQ(At(people.Next()), "9");
}

TEST_P(Moves, AScanIsOneSelectSortedByTheKeyAndThenTheIdentifier) {
    const CCallLog log;
    Onward(people.First("team_name"));
    Backward(people.Last("code"));
    EXPECT_THAT(log.GetStatements(),
                ElementsAre(EndsWith("\r\nORDER BY 3,4,1"), EndsWith("\r\nORDER BY 2 DESC")));
}

// Ending a transaction takes the result away, so each step has to find its place again by counting.
TEST_P(Moves, IdenticalRecordsAreEachReadOnce) {
    database.Execute("CREATE TABLE tally (mark INTEGER)");
    database.Execute("INSERT INTO tally VALUES (2), (1), (2), (3), (2), (3)");
    DataFile tally(session, "tally");
    const auto walk = [&](std::string_view steps) {
        std::string marks;
        for (const char step : steps) {
            session.Begin();
            session.Commit();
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
    EXPECT_EQ(walk("[>><<>>>><<"), "12221222322");

    EXPECT_EQ(walk("[>"), "12");
    tally.Delete();
    EXPECT_EQ(walk(">>>"), "223");
}

}  // namespace
}  // namespace ov::test
