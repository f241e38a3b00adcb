// A value that an item cannot hold is refused, by name, and nothing takes its place.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

class UnfitValues : public OnEachRoad {
protected:
    static Ref<ITableDescription> Declare() {
        return DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                  {.name = "price", .type = ItemType::Decimal, .length = 3, .scale = 2},
                                  {"small", ItemType::Int16},
                                  {"whole", ItemType::Int32},
                                  {"day", ItemType::Date, 0, KeyFlag::Duplicates},
                                  {"moment", ItemType::DateTime},
                                  {"name", ItemType::Text, 4}});
    }

    // The host's rule for a text that is too long holds: it is cut to the item.
    static constexpr const char* kFirstRow = "1|1.25|7|8|2024-02-29|NULL|abcd";

    void SetUp() override {
        t.Add({{"id", 1},
               {"price", Value::Decimal("1.25")},
               {"small", 7},
               {"whole", 8},
               {"day", Value::Date("20240229")},
               {"name", "abcdef"}});
        ASSERT_EQ(Rows(), std::vector<std::string>{kFirstRow});
    }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows = database.Lines("SELECT * FROM t ORDER BY id");
        for (std::string& row : rows) {
            if (const size_t midnight = row.find(" 00:00:00"); midnight != std::string::npos)
                row.erase(midnight, 9);
        }
        return rows;
    }

    DataFile t{session, Declare(), Opening::Create};
};
OV_RUN_ON_EACH_ROAD(UnfitValues);

std::vector<std::pair<const char*, Value>> Unfit() {
    return {{"price", Value::Decimal("123456.78")},
            {"small", 70000},
            {"whole", int64_t{1} << 40},
            {"whole", "abc"},
            {"day", Value::Date("00010101")},
            {"day", Value::Date("00991231")},
            {"moment", Value::DateTime("00010101000000")}};
}

TEST_P(UnfitValues, AreRefusedByAnAddAndByAModifyThatStoreNothing) {
    for (const auto& [item, value] : Unfit()) {
        SCOPED_TRACE(std::string(item) + " = " + value.Text());
        const ModuleError refusal = ErrorOf([&] { t.Add({{"id", 2}, {item, value}}); });
        EXPECT_THAT(refusal, IsRefusal(ErrorKind::General, item));
        EXPECT_THAT(refusal.what(), HasSubstr(std::string("<") + item + ">"));
        ASSERT_TRUE(t.First("id"));
        EXPECT_THAT(ErrorOf([&] { t.Modify({{item, value}}); }), IsRefusal(ErrorKind::General, item));
        EXPECT_THAT(Rows(), ElementsAre(kFirstRow));
    }
}

TEST_P(UnfitValues, LastUntilTheItemIsWrittenAgain) {
    ASSERT_TRUE(t.First("id"));
    t.Set("small", 70000);
    EXPECT_THAT(ErrorOf([&] { t.Modify(); }), IsFailure());
    EXPECT_THAT(ErrorOf([&] { t.Modify(); }), IsFailure()) << "a second try is no way round it";
    t.Set("small", 9);
    t.Modify();
    t.Set("whole", "abc");
    ASSERT_TRUE(t.First("id")) << "a record that is read replaces the refused edit";
    t.Modify({{"name", "x"}});
    EXPECT_THAT(Rows(), ElementsAre("1|1.25|9|8|2024-02-29|NULL|x"));
}

TEST_P(UnfitValues, TheYearsFrom100OnAreStoredAsGiven) {
    t.Add({{"id", 2}, {"day", Value::Date("01000101")}, {"moment", Value::DateTime("18991229180000")}});
    t.Add({{"id", 3}, {"day", Value::Date("18991230")}, {"moment", Value::DateTime("01000301123000")}});
    EXPECT_THAT(Rows(), ElementsAre(kFirstRow, "2|NULL|NULL|NULL|0100-01-01|1899-12-29 18:00:00|NULL",
                                    "3|NULL|NULL|NULL|1899-12-30|0100-03-01 12:30:00|NULL"));
    t.Filter("moment >= :a AND moment < :b",
             {{"a", Value::DateTime("01000301123000")}, {"b", Value::DateTime("18991230000000")}});
    std::vector<std::string> found;
    for (bool more = t.First(); more; more = t.Next())
        found.push_back(t.Row({"id"}));
    EXPECT_THAT(found, testing::UnorderedElementsAre("2", "3"));
}

TEST_P(UnfitValues, EarlyDatesAreRefusedInSearchesAndFilters) {
    EXPECT_THAT(ErrorOf([&] { t.Seek("day", Value::Date("00010101")); }), IsFailure());
    t.Filter("day", {Value::Date("00500101")}, {});
    EXPECT_THAT(ErrorOf([&] { t.First("day"); }), IsFailure());
    t.Filter("day > :d", {{"d", Value::Date("00991231")}});
    EXPECT_THAT(ErrorOf([&] { t.First("day"); }), IsFailure());
    t.Filter("day", {Value::Date("01000101")}, {});
    EXPECT_TRUE(t.First("day")) << "the year 100 is the first that a date can have";
}

}  // namespace
}  // namespace ov::test
