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
                                  {"name", ItemType::Text, 4},
                                  {"hour", ItemType::Time, 0, KeyFlag::Duplicates}});
    }

    // The host's rule for a text that is too long holds: it is cut to the item.
    static constexpr const char* kFirstRow = "1|1.25|7|8|2024-02-29|NULL|abcd|NULL";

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

struct Unfit {
    const char* item;
    Value value;
    std::string shown;  // what the host's own conversions would not let through has no text there
};

// Dates that no calendar has: a year that the system would move into the century around 2000, a month or a
// day of the year 0, and characters that would read as zeros.
std::vector<Unfit> NoDates() {
    return {{"day", Value::Date("00010101"), "00010101"},
            {"day", Value::Date("00991231"), "00991231"},
            {"moment", Value::DateTime("00010101000000"), "00010101"},
            {"day", Value::Digits(ValueType::AnsiDate, "00000315"), "00000315"},
            {"day", Value::Digits(ValueType::AnsiDate, "00001231"), "00001231"},
            {"day", Value::Digits(ValueType::AnsiDate, "00000101"), "00000101"},
            {"day", Value::Digits(ValueType::AnsiDate, "abcdefgh"), "abcdefgh"},
            {"day", Value::Digits(ValueType::AnsiDate, "2024ab01"), "2024ab01"},
            {"day", Value::Digits(ValueType::AnsiDate, "2024 229"), "2024 229"},
            {"moment", Value::Moment(0, 3, 15, 12 * 3'600'000), "00000315"},
            {"moment", Value::Moment(0, 1, 1), "00000101"},
            {"hour", Value::Digits(ValueType::AnsiTime, "12x000"), "12x000"}};
}

std::vector<Unfit> UnfitValuesAndDates() {
    std::vector<Unfit> unfit{{"price", Value::Decimal("123456.78"), "123456.78"},
                             {"small", 70000, "70000"},
                             {"whole", int64_t{1} << 40, "1099511627776"},
                             {"whole", "abc", "abc"}};
    const std::vector<Unfit> dates = NoDates();
    unfit.insert(unfit.end(), dates.begin(), dates.end());
    return unfit;
}

TEST_P(UnfitValues, AreRefusedByAnAddAndByAModifyThatStoreNothing) {
    for (const auto& [item, value, shown] : UnfitValuesAndDates()) {
        SCOPED_TRACE(std::string(item) + " = " + shown);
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
    EXPECT_THAT(Rows(), ElementsAre("1|1.25|9|8|2024-02-29|NULL|x|NULL"));
}

TEST_P(UnfitValues, TheYearsFrom100OnAreStoredAsGiven) {
    t.Add({{"id", 2}, {"day", Value::Date("01000101")}, {"moment", Value::DateTime("18991229180000")}});
    t.Add({{"id", 3}, {"day", Value::Date("18991230")}, {"moment", Value::DateTime("01000301123000")}});
    EXPECT_THAT(Rows(), ElementsAre(kFirstRow, "2|NULL|NULL|NULL|0100-01-01|1899-12-29 18:00:00|NULL|NULL",
                                    "3|NULL|NULL|NULL|1899-12-30|0100-03-01 12:30:00|NULL|NULL"));
    t.Filter("moment >= :a AND moment < :b",
             {{"a", Value::DateTime("01000301123000")}, {"b", Value::DateTime("18991230000000")}});
    std::vector<std::string> found;
    for (bool more = t.First(); more; more = t.Next())
        found.push_back(t.Row({"id"}));
    EXPECT_THAT(found, testing::UnorderedElementsAre("2", "3"));
}

// The error of a write, and no row that a date which is none would find.
TEST_P(UnfitValues, NoDatesAreRefusedInSearchesAndFilters) {
    for (const auto& [item, value, shown] : NoDates()) {
        SCOPED_TRACE(std::string(item) + " = " + shown);
        if (item != std::string_view("moment")) {
            EXPECT_THAT(ErrorOf([&] { t.Seek(item, value); }), HasId(ErrorId::InvalidDateTime));
            t.Filter(item, {value}, {});
            EXPECT_THAT(ErrorOf([&] { t.First(item); }), HasId(ErrorId::InvalidDateTime));
        }
        t.Filter(std::string(item) + " < :d", {{"d", value}});
        EXPECT_THAT(ErrorOf([&] { t.First(); }), HasId(ErrorId::InvalidDateTime));
    }
    EXPECT_THAT(ErrorOf([&] { t.SeekPrefix("hour", Value::Digits(ValueType::AnsiTime, "1x")); }),
                HasId(ErrorId::InvalidDateTime));
    t.Filter("day", {Value::Date("01000101")}, {});
    EXPECT_TRUE(t.First("day")) << "the year 100 is the first that a date can have";
}

// The year 0 stands alone: as the empty date, and as the day of a bare time.
TEST_P(UnfitValues, TheEmptyDateAndABareTimeAreTakenAsBefore) {
    const Value emptyDate = Value::Digits(ValueType::AnsiDate, "00000000");
    t.Add({{"id", 2}, {"day", emptyDate}, {"hour", Value::Digits(ValueType::AnsiTime, "12")}});
    t.Add({{"id", 3}, {"day", Value::Digits(ValueType::AnsiDate, "")}, {"hour", Value::Time("000000001")}});
    ASSERT_TRUE(t.Seek("id", 3));
    t.Modify({{"hour", Value::Digits(ValueType::AnsiTime, "2359    ")}});
    std::vector<std::string> rows;
    for (bool more = t.First("id"); more; more = t.Next())
        rows.push_back(t.Row({"id", "hour"}) + (t.Get("day").bIsNull() ? "|NULL" : "|a day"));
    EXPECT_THAT(rows, ElementsAre("1|NULL|a day", "2|120000000|a day", "3|235900000|NULL"));

    // SQL Server's dialect takes the 8-bit empty date for NULL in a search.
    const std::string withEmptyDate = bThrough(kSqlServerProvider) ? "3" : "2";
    EXPECT_TRUE(t.Seek("day", emptyDate));
    EXPECT_EQ(t.Row({"id"}), withEmptyDate);
    t.Filter("day", {emptyDate}, {emptyDate});
    EXPECT_EQ(t.First("day") ? t.Row({"id"}) : "none", withEmptyDate);
    t.Filter("day <= :d", {{"d", emptyDate}});
    EXPECT_EQ(t.First() ? t.Row({"id"}) : "none", "2");
}

}  // namespace
}  // namespace ov::test
