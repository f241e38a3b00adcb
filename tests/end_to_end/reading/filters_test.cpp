#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;

class Filters : public WithPeople {};
OV_RUN_ON_EACH_ENGINE(Filters);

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
    };
    for (const Case& filter : cases) {
        SCOPED_TRACE(filter.clauses);
        const Ids expected = Select(std::string("WHERE ") + filter.clauses);
        people.Filter(filter.key, filter.lower, filter.upper);
        EXPECT_EQ(Onward(people.First()), expected);
        EXPECT_EQ(Backward(people.Last()), Reversed(expected));
        EXPECT_EQ(people.CountFiltered(), std::ssize(expected));
        EXPECT_EQ(people.Count(), 8);
    }
}

TEST_P(Filters, TakeEffectInMidScan) {
    EXPECT_EQ(At(people.First("id")), "1");
    people.Filter("id", {4}, {5});
    EXPECT_THAT(Onward(people.Next()), ElementsAre("4", "5"));
    people.EnableFilter(false);
    EXPECT_EQ(At(people.Next()), "6");
    EXPECT_EQ(At(people.Next()), "7");
    people.EnableFilter(true);
    EXPECT_THAT(Backward(people.Previous()), ElementsAre("5", "4"));
}

TEST_P(Filters, AlsoBindSearches) {
    people.Filter("team", {20}, {30});
    EXPECT_FALSE(people.Seek("team", 10));
    EXPECT_THAT(Onward(!people.bIsOut()), ElementsAre("1", "4", "6", "8", "3"));
}

TEST_P(Filters, BelongToOneKeyUnlessCarriedOver) {
    people.Filter("team", {20}, {20});
    EXPECT_EQ(Onward(people.First("name")).size(), 8U);

    people.First("team");
    people.SetReadOptions(ReadOption::CarryFilter);
    EXPECT_THAT(Onward(people.First("code")), ElementsAre("4", "6", "8", "1"));

    people.SetReadOptions({});
    people.Filter("id", {7}, {});
    EXPECT_EQ(Onward(people.First("team")).size(), 8U);
    EXPECT_EQ(Onward(people.First("code")).size(), 8U);
}

}  // namespace
}  // namespace ov::test
