/*
 * Sets filters on the people file, by bounds on a key, by a condition or by both, and checks which
 * records a scan, a search or a count then finds. The expected ids are written out or come from a
 * plain SELECT with the same meaning. Several tests depend on the place of the file from one step
 * to the next: a new filter acts from the current record on, and a scan that runs out leaves the
 * file on its last record.
 */
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;

class Filters : public WithPeople {};
OV_RUN_ON_EACH_ROAD(Filters);

TEST_P(Filters, DoNotShowARecordAgainThatWasModifiedOutOfThem) {
    // Everyone now meets score >= 6, so records 1 to 3 pass until one of them is modified.
    database.Execute("UPDATE people SET score = 7");
    people.Filter("id", {1}, {3}, "score >= 6");
    ASSERT_TRUE(people.First("id") && people.Next());
    people.Modify({{"score", 0}});
    // The file stood on record 2 when its score became 0. Next goes on to 3, and Previous must
    // pass over 2 and land on 1.
    ASSERT_TRUE(people.Next() && people.Previous());
    EXPECT_EQ(people.Get("id").Integer(), 1);
}

TEST_P(Filters, GiveTheRowsOfTheSameCondition) {
    struct Case {
        const char* key;
        Bound lower;
        Bound upper;
        const char* clauses;
    };
    const auto teamName = [&](int team, const char* name) {
        return people.KeyValue("team_name", {team, name});
    };
    const auto teamId = [&](int team, int id) { return people.KeyValue("team_id", {team, id}); };
    const auto highest = [](TextView text) { return MakeValue(ValueType::UnicodeString, text); };
    // Needs to be there before the cases run: 256 lies just beyond the bound of 255 in the last
    // case and in the same team as record 7. If 255 were taken for an open end, this record would
    // turn up too.
    database.Execute("INSERT INTO people VALUES (256, 'i', 40, 'niklaus', '1934-02-15', 9, NULL)");
    // Bounds include their value unless marked false, so 3 to 6 gives 4 and 5 when both are.
    // Composite values compare as a whole: from (10, 'alonzo') to (20, 'alan') there are four
    // records, while comparing part by part would ask for a name both from 'alonzo' up and up to
    // 'alan', and find none.
    const Case cases[] = {
        {"id", {3}, {6}, "id BETWEEN 3 AND 6 ORDER BY id"},
        {"id", {3, false}, {6, false}, "id IN (4, 5) ORDER BY id"},
        {"team", {20}, {20}, "team = 20 ORDER BY id"},
        {"team", {}, {20}, "team <= 20 ORDER BY team, id"},
        {"team", {41}, {}, "1 = 0"},
        {"name", {"alan", false}, {"edsger"}, "name > 'alan' AND name <= 'edsger' ORDER BY name, id"},
        {"score", {1}, {8}, "score BETWEEN 1 AND 8 ORDER BY score, id"},
        {"born",
         {Value::Date("19120623")},
         {Value::Date("19301231")},
         "born BETWEEN '1912-06-23' AND '1930-12-31' ORDER BY born, id"},
        {"team_name",
         {teamName(10, "alonzo")},
         {teamName(20, "alan")},
         "id IN (4, 5, 6, 8) ORDER BY team, name, id"},
        {"team_name", {teamName(20, "alan")}, {teamName(20, "alan")}, "id = 6"},
        // The highest character stands for whatever may follow.
        {"name", {"al"}, {highest(u"al\xFFFF")}, "name LIKE 'al%' ORDER BY name, id"},
        {"name", {""}, {highest(u"\xFFFF")}, "1 = 1 ORDER BY name, id"},
        {"born", {}, {highest(u"1912\xFFFF")}, "born < '1913-01-01' ORDER BY born, id"},
        {"team_name", {teamName(20, "a")}, {teamName(20, "a\uFFFF")}, "id IN (4, 6, 8) ORDER BY name, id"},
        // The end of a type is an open end only on its own side.
        {"id", {INT32_MIN}, {INT32_MAX}, "1 = 1 ORDER BY id"},
        {"id", {}, {INT32_MIN}, "1 = 0"},
        // A unique part does not stand for the whole value, and 255 is no filler.
        {"team_id", {teamId(10, 7)}, {teamId(10, 7)}, "1 = 0"},
        {"team_id", {teamId(40, 0)}, {teamId(40, 255)}, "id = 7"},
    };
    for (const Case& filter : cases) {
        SCOPED_TRACE(filter.clauses);
        const Ids expected = Select(std::string("WHERE ") + filter.clauses);
        people.Filter(filter.key, filter.lower, filter.upper);
        // First and Last get no key here and follow the one that the filter was set on.
        EXPECT_EQ(Onward(people.First()), expected);
        EXPECT_EQ(Backward(people.Last()), Reversed(expected));
        EXPECT_EQ(people.CountFiltered(), std::ssize(expected));
        // Count disregards the filter: eight people and the one added above.
        EXPECT_EQ(people.Count(), 9);
    }
}

TEST_P(Filters, TakeNullForZeroOnlyWithoutAnUpperBound) {
    people.Filter("score", {0}, {});
    // With 0 as the only bound, records without a score are let in as well. Engines place NULL at
    // different ends, so the order is left open.
    EXPECT_THAT(Onward(people.First()), testing::UnorderedElementsAre("2", "5", "7", "3", "1", "4", "8"));
    people.Filter("score", {}, {0});
    // An upper bound keeps the records without a score out, and only those with a score of zero or
    // less remain.
    EXPECT_THAT(Onward(people.First()), ElementsAre("6", "7"));
}

TEST_P(Filters, AConditionThatIsNeverTrueGivesNoRow) {
    database.Execute("CREATE TABLE lamp (id INTEGER PRIMARY KEY, lit BOOLEAN NOT NULL)");
    database.Execute("INSERT INTO lamp VALUES (1, TRUE), (2, FALSE)");
    DataFile lamp(session, DeclareTable("lamp", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                                 {"lit", ItemType::Boolean, 0, KeyFlag::Duplicates}}));
    // The lower bound excludes TRUE itself, and no boolean lies above it, so the range is empty
    // whatever the extra condition says.
    lamp.Filter("lit", {true, false}, {}, "id > 0");
    EXPECT_FALSE(lamp.First());
    // Holds only if the search fails and also leaves the file out of its rows.
    EXPECT_FALSE(lamp.Seek("lit", false) || !lamp.bIsOut());
    EXPECT_EQ(lamp.CountFiltered(), 0);
}

TEST_P(Filters, AConditionKeepsItsOwnPrecedence) {
    // The condition has to be bracketed when it is joined to the bounds. Since AND binds tighter
    // than OR, an alan from any team would otherwise get in.
    people.Filter("team", {20}, {30}, "name = 'ada' OR name = 'alan'");
    EXPECT_THAT(Onward(people.First()), ElementsAre("4", "6", "8"));
    people.First();
    // Ending a transaction between two steps must not lose the place or the brackets: from record
    // 4 the scan goes on to 6 and 8.
    EndATransaction();
    EXPECT_THAT(Onward(people.Next()), ElementsAre("6", "8"));

    people.Filter("team", {20}, {30}, "name = 'grace'");
    // The new filter replaces the old one while the file stands on record 8, and the step back
    // from there finds 1.
    EXPECT_THAT(Onward(people.Previous()), ElementsAre("1"));
    EXPECT_EQ(people.CountFiltered(), 1);
}

TEST_P(Filters, AConditionAloneChoosesItsKey) {
    // Filter returns the key it has chosen, and the scan must follow that key, with ties in order
    // of id. The last condition gets id, which it does not mention.
    const std::pair<const char*, const char*> cases[] = {
        {"score = 7 AND team = 20 AND code <> 'x'", "code"},
        {"score = 7 AND team = 20 AND name <> 'x'", "team"},
        {"people.score = 7", "score"},
        {"code <> 'x' AND score = 7", "score"},  // the first item is only a last resort
        {"notes IS NULL", "id"},
    };
    for (const auto& [condition, key] : cases) {
        EXPECT_EQ(people.Filter(condition), key) << condition;
        EXPECT_EQ(Onward(people.First()),
                  Select(std::string("WHERE ") + condition + " ORDER BY " + key + ", id"));
    }
}

TEST_P(Filters, TakeEffectInMidScan) {
    EXPECT_EQ(At(people.First("id")), "1");
    people.Filter("id", {4}, {5});
    // From record 1 the scan leaps over 2 and 3 to the first record within the bounds.
    EXPECT_THAT(Onward(people.Next()), ElementsAre("4", "5"));
    people.EnableFilter(false);
    // The file still stands on 5, so without the filter it simply goes on to 6 and 7. Switched on
    // again, the same bounds apply to the way back.
    EXPECT_EQ(At(people.Next()), "6");
    EXPECT_EQ(At(people.Next()), "7");
    people.EnableFilter(true);
    EXPECT_THAT(Backward(people.Previous()), ElementsAre("5", "4"));
}

TEST_P(Filters, AlsoBindSearches) {
    people.Filter("team", {20}, {30});
    // Team 10 lies below the filter, so the search fails, but it stops at the first record within
    // the bounds, from where the scan below sets out.
    EXPECT_FALSE(people.Seek("team", 10));
    EXPECT_THAT(Onward(!people.bIsOut()), ElementsAre("1", "4", "6", "8", "3"));
}

TEST_P(Filters, BelongToOneKeyUnlessCarriedOver) {
    people.Filter("team", {20}, {20});
    EXPECT_EQ(Onward(people.First("name")).size(), 8U);

    // Goes back to the key of the filter first, so that the change to code has a filter to carry
    // over.
    people.First("team");
    people.SetReadOptions(ReadOption::CarryFilter);
    EXPECT_THAT(Onward(people.First("code")), ElementsAre("4", "6", "8", "1"));

    people.SetReadOptions({});
    people.Filter("id", {7}, {});
    EXPECT_EQ(Onward(people.First("team")).size(), 8U);
    // The filter on id does not return with a second change of key either.
    EXPECT_EQ(Onward(people.First("code")).size(), 8U);
}

}  // namespace
}  // namespace ov::test
