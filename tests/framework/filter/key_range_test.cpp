/*
 * Checks the SQL conditions that key ranges and record filters produce, above all where NULL,
 * partial values and composite keys fall in the sort order. Ranges holds a test table, one range
 * and one statement; its helpers set the range from a value or a record, or make a filter, and
 * Write turns the outcome into text. Values that the statement passes by reference are put back in
 * braces, so a check shows both the condition and what it is compared with. A range keeps its
 * state between calls, which is why most cases start with a new Ranges.
 */
#include "../record/test_table.h"
#include "framework/filter/record_filter.h"
#include "framework/record/item_flag_set.h"
#include "sql/statement/sql_statement.h"

namespace ov::test {
namespace {

using namespace std::string_literals;
using enum ItemType;
using Conditions = std::vector<std::string>;

// The primary key is what completes the others.
const std::vector<ItemDeclaration>& Items() {
    static const std::vector<ItemDeclaration> items = {
        {"a", Int32},
        {"b", Int32},
        {"id", Int32, 0, KeyFlag::Primary},
        {"f", Boolean},
        {"t", Text, 4},
        {"w", WideText, 4},
        {"u", UInt16},
        {"d", Date},
        {"s", DateTime},
        {"h", Time, 0, {}, 3},
        {"down", Int32, 0, {KeyFlag::Duplicates, KeyFlag::Descending}},
        {.name = "ab", .components = {"a", "b"}},
        {.name = "at", .components = {"a", "t"}},
        {.name = "ad", .components = {"a", "d"}},
        {.name = "a_id", .components = {"a", "id"}},
        {.name = "a_down", .components = {"a", "-b"}},
    };
    return items;
}

// The number as its four bytes in memory order, the form in which a composite key holds an Int32
// component.
std::string Bytes(int32_t number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

// The rest may be shorter than the second component, which is how the cases below build incomplete
// keys.
Value Key(int32_t first, const std::string& rest = {}) {
    return Value::Binary(Bytes(first) + rest);
}

// Sets a byte string, so that a bound can end in the byte 0xFF as it stands.
Value Narrow(ByteView text) {
    Value value;
    value.Typed()->SetAnsiString(text);
    return value;
}

class Ranges {
public:
    explicit Ranges(DatabaseKind kind = DatabaseKind::Sqlite) : table(Items(), kind) {
        // Oracle stores an empty string as NULL, so a search for one has to look for NULL there.
        range->SetEmptyAsNull(kind == DatabaseKind::Oracle);
    }

    // With each value in braces.
    std::string Write(const CRecordFilter* filter = nullptr) {
        // The filter may be null, which leaves the range alone to make the condition.
        EXPECT_TRUE(range->bWriteCondition(*statement, filter, table.layout.Get(), table.errors.Get()));
        std::string text = testbed::Narrow(statement->pszGetSourceText());
        // Goes from the last reference to the first, because an insertion shifts the positions
        // after it but not those before it.
        for (size_t i = statement->nGetValueRefCount(); i-- > 0;) {
            const CSqlValueRef& reference = *statement->pGetValueRef(i);
            text.insert(reference.nGetPosition(), "{" + Value(reference.GetValue()).Text() + "}");
        }
        // Drops the table prefix wherever "t." occurs, values included, so a test value must not
        // contain it.
        for (size_t place = 0; (place = text.find("t.")) != std::string::npos;)
            text.erase(place, 2);
        return text;
    }

    // The rows equal to the value, those after it and those before it.
    Conditions WriteAll() {
        Conditions conditions{Write()};
        for (const KeyDirection direction : {KeyDirection::Forward, KeyDirection::Backward}) {
            // Activated anew before each step, so that the rows before the value do not depend on
            // the step forward just taken.
            range->Activate();
            range->Step(direction);
            conditions.push_back(Write());
        }
        return conditions;
    }

    Conditions Search(const char* key, const Value& value, Match match = Match::Exact) {
        EXPECT_TRUE(range->bSetSearch(*table.layout, table[key].GetDescription(), *value.Typed(),
                                      KeyDirection::Forward, match, table.errors.Get()));
        return WriteAll();
    }

    // The row gives values in the order of Items(), so {1, 2, 3} means a=1, b=2 and id=3.
    Conditions Around(const char* key, const std::vector<Value>& row) {
        table.Fill(row);
        EXPECT_TRUE(range->bSetOnCurrentRecord(*table.layout, table[key].GetDescription(), false, nullptr));
        return WriteAll();
    }

    // A null leaves that end open.
    Ref<CRecordFilter> pFilter(const char* key, const Value& lower, const Value& upper,
                               std::string_view ends = "[]") {
        const auto filter = MakeRef<CRecordFilter>(table.connection.Get());
        const KeyBound from{lower.bIsNull() ? nullptr : lower.Typed(), ends[0] == '['};
        const KeyBound to{upper.bIsNull() ? nullptr : upper.Typed(), ends[1] == ']'};
        // The filter becomes active only if its bounds were accepted, so a refused bound shows as
        // an inactive filter.
        filter->SetActive(filter->bSetKeyBounds(*table.layout, &table[key].GetDescription(), from, to,
                                                nullptr, {}, table.errors.Get()));
        return filter;
    }

    // Must come first, since the range and the statement are constructed with its connection.
    const TestTable table;
    const Ref<CKeyRange> range = MakeRef<CKeyRange>(table.connection.Get());
    const Ref<CSqlStatement> statement = MakeRef<CSqlStatement>(*table.connection);
};

TEST(KeyRange, ASearchPartsTheRowsIntoEqualAfterAndBefore) {
    // Expected are the equal rows, those after and those before. NULL sorts lowest here, so
    // nothing precedes it (0=1), and for the descending down it comes after the values. A percent
    // sign in the value is escaped, and the prefix 2023 becomes the dates from 20230101 up to, not
    // including, 20240101. Key(5, "\7") has one byte where b needs four, so a alone is compared.
    const std::tuple<const char*, Value, Match, Conditions> cases[] = {
        {"id", "5", Match::Exact, {"id={5}", "id>{5}", "id<{5}"}},
        {"a", 0, Match::Prefix, {"a={0}", "a>{0}", "(a<{0} OR a IS NULL)"}},
        {"a", nullptr, Match::Exact, {"a IS NULL", "a IS NOT NULL", "0=1"}},
        {"down", 5, Match::Exact, {"down={5}", "(down<{5} OR down IS NULL)", "down>{5}"}},
        {"f", false, Match::Exact, {"f={0}", "f<>{0}", "f IS NULL"}},
        {"f", true, Match::Exact, {"f={1}", "0=1", "(f<>{1} OR f IS NULL)"}},
        {"t", "", Match::Exact, {"t=''", "t>''", "(t<'' OR t IS NULL)"}},
        {"d", "", Match::Prefix, {"d IS NULL", "d IS NOT NULL", "0=1"}},
        {"w",
         "5%",
         Match::Prefix,
         {"w LIKE {5\\%%}", " NOT (w LIKE {5\\%%}) AND w>{5%}", "(w<{5%} OR w IS NULL)"}},
        {"w", "p\0"s, Match::Prefix, {"w={p}", "w>{p}", "(w<{p} OR w IS NULL)"}},
        {"d",
         "2023",
         Match::Prefix,
         {"d>={20230101} AND d<{20240101}", " NOT (d>={20230101} AND d<{20240101}) AND d>{20230101}",
          "(d<{20230101} OR d IS NULL)"}},
        {"ab",
         Key(5, Bytes(7)),
         Match::Exact,
         {"a={5} AND b={7}", "a>{5} OR a={5} AND b>{7}",
          "(a<{5} OR a IS NULL) OR a={5} AND (b<{7} OR b IS NULL)"}},
        {"ab", Key(5, "\7"), Match::Exact, {"a={5}", "a>{5}", "(a<{5} OR a IS NULL)"}},
        {"a_down",
         Key(5, Bytes(7)),
         Match::Exact,
         {"a={5} AND b={7}", "a>{5} OR a={5} AND (b<{7} OR b IS NULL)",
          "(a<{5} OR a IS NULL) OR a={5} AND b>{7}"}},
        {"at",
         Key(5, "p"),
         Match::Prefix,
         {"a={5} AND t LIKE {p%}", "a>{5} OR a={5} AND (t>{p} AND t NOT LIKE {p%})",
          "(a<{5} OR a IS NULL) OR a={5} AND (t<{p} OR t IS NULL)"}},
    };
    for (const auto& [key, value, match, expected] : cases)
        EXPECT_EQ(Ranges().Search(key, value, match), expected);

    // December runs over into the next year, so 202312 ends before 20240101. Inside a composite
    // key the rows after that month are those past its first day that also lie outside the month.
    EXPECT_EQ(Ranges().Search("ad", Key(5, "202312"), Match::Prefix)[1],
              "a>{5} OR a={5} AND (d>{20231201} AND (d<{20231201} OR d>={20240101}))");
    EXPECT_EQ(Ranges().Search("s", "2023011513", Match::Prefix)[0],
              "s>={20230115130000000} AND s<{20230115140000000}");
    // The year after 9999 has no eight-digit date, so the condition has no upper end.
    EXPECT_EQ(Ranges().Search("d", "9999", Match::Prefix)[0], "d>={99990101}");
    EXPECT_THAT(Ranges().Search("h", "12", Match::Prefix)[0], testing::EndsWith(" LIKE {12%}"));
}

TEST(KeyRange, FollowsWhatEachDatabaseMakesOfNull) {
    // Oracle sorts NULL last, so it joins the rows after 5 and not those before.
    EXPECT_EQ(Ranges(DatabaseKind::Oracle).Search("a", 5),
              (Conditions{"a={5}", "(a>{5} OR a IS NULL)", "a<{5}"}));
    EXPECT_EQ(Ranges(DatabaseKind::Oracle).Search("t", ""),
              (Conditions{"t IS NULL", "0=1", "t IS NOT NULL"}));
    EXPECT_EQ(Ranges(DatabaseKind::SqlServer).Search("d", RawDate("00000000"))[0], "d IS NULL");
}

TEST(KeyRange, AroundTheCurrentRecordTheKeyIsCompletedUntilItIsUnique) {
    EXPECT_EQ(Ranges().Around("id", {1, 2, 3}), (Conditions{"id={3}", "id>{3}", "id<{3}"}));
    // Because a may repeat, the primary key id completes it: the current row is id=3 alone, and
    // rows with the same a are parted by id.
    EXPECT_EQ(Ranges().Around("a", {1, 2, 3}), (Conditions{"id={3}", "a>{1} OR a={1} AND id>{3}",
                                                           "(a<{1} OR a IS NULL) OR a={1} AND id<{3}"}));
    // With a NULL, the rows before it are just those that also have NULL and a smaller id.
    EXPECT_EQ(Ranges().Around("a", {nullptr, 2, 3}),
              (Conditions{"id={3}", "a IS NOT NULL OR a IS NULL AND id>{3}", "a IS NULL AND id<{3}"}));
    // b descends inside this key while the added id ascends, so the two compare in opposite
    // directions.
    EXPECT_EQ(Ranges().Around("a_down", {1, 2, 3})[1],
              "a>{1} OR a={1} AND ((b<{2} OR b IS NULL) OR b={2} AND id>{3})");
}

TEST(RecordFilter, WritesItsBoundsAndDropsOnlyThoseThatExcludeNothing) {
    // Bounds that cover the type's whole range vanish if inclusive but stay if exclusive, as they
    // then shut out the extreme values. A final 0xFF stands for any continuation: b\xFF takes in
    // all that starts with b. Bytes(-1) consists of four such bytes, so b drops out of the
    // condition, while Bytes(255) has just one followed by zeros and remains the number 255.
    const std::tuple<const char*, Value, Value, const char*, const char*> cases[] = {
        {"a", 1, 9, "[]", "a>={1} AND a<={9}"},
        {"a", 1, nullptr, "(]", "a>{1}"},
        {"a", 4, 4, "()", "a={4}"},
        {"a", 0, 9, "[)", "(a>={0} OR a IS NULL) AND a<{9}"},
        // Bounds come in the order that the key reads.
        {"down", 20, 10, "[)", "(down<={20} OR down IS NULL) AND down>{10}"},
        {"a", INT32_MIN, INT32_MAX, "[]", ""},
        {"a", INT32_MIN, INT32_MAX, "()", "a>{-2147483648} AND a<{2147483647}"},
        {"u", nullptr, Value(0).As(ValueType::UInt16), "[]", "u<={0}"},
        {"f", false, true, "[]", ""},
        {"f", true, nullptr, "(]", "0=1"},
        {"t", Narrow(""), Narrow("\xFF"), "[]", ""},
        {"t", Narrow("a"), Narrow("b\xFF"), "[]", "t>={a} AND (t<{b} OR t LIKE {b%})"},
        {"d", nullptr, Narrow("2023\xFF"), "[]", "d<{20230101} OR d>={20230101} AND d<{20240101}"},
        {"a_id", Key(5, Bytes(7)), Key(5, Bytes(7)), "[]", "a={5} AND id={7}"},
        // NULL lies in each part of a composite key where the order puts it, and is no zero there.
        {"ab", Key(5, "\0"s), Key(5, "\xFF"), "[]", "a>={5} AND (a<={5} OR a IS NULL)"},
        {"ab", nullptr, Key(5, Bytes(-1)), "[]", "(a<={5} OR a IS NULL)"},
        {"ab", nullptr, Key(5, Bytes(255)), "[]",
         "(a<{5} OR a IS NULL) OR a={5} AND (b<={255} OR b IS NULL)"},
        {"ab", Key(0, Bytes(0)), nullptr, "[]", "a>{0} OR a={0} AND b>={0}"},
        {"at", Key(5, "\0"s), Key(5, "\xFF\xFF"), "[]", "a>={5} AND (a<={5} OR a IS NULL)"},
        {"at", nullptr, Key(5, "p\xFF\xFF"), "[]",
         "(a<{5} OR a IS NULL) OR a={5} AND ((t<{p} OR t IS NULL) OR t LIKE {p%})"},
    };
    for (const auto& [key, lower, upper, ends, expected] : cases) {
        Ranges ranges;
        EXPECT_EQ(ranges.Write(ranges.pFilter(key, lower, upper, ends).Get()), expected);
        // A bound lost through an error could read like an open end, so the text alone would not
        // prove the case.
        EXPECT_FALSE(ranges.table.errors->bHasError()) << expected;
    }
}

// Where NULL sorts last it is no zero, and a scan from any lower bound reads on into it.
TEST(RecordFilter, PutsNullWhereTheDatabaseSortsIt) {
    // For an ascending key NULL now belongs to an open upper end: a from 5 includes it, a up to 0
    // does not. The descending down turns this round, so there NULL comes with an open lower end.
    const std::tuple<const char*, Value, Value, const char*> cases[] = {
        {"a", 5, nullptr, "(a>={5} OR a IS NULL)"},
        {"a", 0, 0, "a={0}"},
        {"a", nullptr, 0, "a<={0}"},
        {"down", nullptr, 5, "(down>={5} OR down IS NULL)"},
        {"ab", nullptr, Key(5, Bytes(7)), "a<{5} OR a={5} AND b<={7}"},
        {"ab", Key(5, Bytes(7)), nullptr, "(a>{5} OR a IS NULL) OR a={5} AND (b>={7} OR b IS NULL)"},
    };
    for (const auto& [key, lower, upper, expected] : cases) {
        Ranges ranges(DatabaseKind::Oracle);
        EXPECT_EQ(ranges.Write(ranges.pFilter(key, lower, upper).Get()), expected);
    }
}

TEST(RecordFilter, ABoundThatDoesNotSuitTheKeyIsAnErrorAndNotAnOpenEnd) {
    Ranges ranges;
    // 100000 does not fit a UInt16, whose highest value is 65535.
    EXPECT_FALSE(ranges.pFilter("u", 100'000, nullptr)->bIsActive());
    EXPECT_TRUE(ranges.table.errors->bHolds(ErrorId::ValueConversionFailed));
}

TEST(RecordFilter, JoinsTheRangeWhileActiveAndTellsWhichItemsCannotBeNull) {
    Ranges ranges;
    ranges.Search("ab", Key(5, Bytes(7)));
    // Search has left the range on the rows before the key, so it is activated again before the
    // step.
    ranges.range->Activate();
    ranges.range->Step(KeyDirection::Forward);
    const Ref<CRecordFilter> filter = ranges.pFilter("u", 3, nullptr);
    EXPECT_EQ(ranges.Write(filter.Get()), "u>={3} AND (a>{5} OR a={5} AND b>{7})");
    // u>=3 rules out NULL in u, and both branches of the range compare a. b stays open to NULL,
    // since a row with a>5 matches whatever b holds.
    for (const auto& [name, mayBeNull] : {std::pair{"u", false}, {"a", false}, {"b", true}})
        EXPECT_EQ(ranges.statement->pGetItemFlags()->bGetFlag(&ranges.table[name]), mayBeNull) << name;

    // A filter that no row can meet makes the range superfluous, so 0=1 stands alone.
    EXPECT_EQ(ranges.Write(ranges.pFilter("f", true, nullptr, "(]").Get()), "0=1");
    filter->SetActive(false);
    EXPECT_EQ(ranges.Write(filter.Get()), "a>{5} OR a={5} AND b>{7}");
}

TEST(FilterHolder, SeesAnotherConditionAndAFilterThatWasSwitchedOff) {
    Ranges ranges;
    const Ref<CRecordFilter> filter = ranges.pFilter("a", 1, 9);
    CFilterHolder holder;
    holder.SetFilter(filter.Get());
    // Filters are compared by their condition, not as objects: a clone and a separately made
    // filter with the same bounds count as the same.
    EXPECT_TRUE(holder.bSameFilter(filter->pClone().Get()));
    EXPECT_TRUE(holder.bSameFilter(ranges.pFilter("a", 1, 9).Get()));
    EXPECT_FALSE(holder.bSameFilter(ranges.pFilter("a", 1, 8).Get()));
    EXPECT_FALSE(holder.bSameFilter(nullptr));

    filter->SetActive(false);
    // Although it is the very object held, it was active when set and is not now, so the holder
    // has to remember that state. Setting it again makes it equal to no filter.
    EXPECT_FALSE(holder.bSameFilter(filter.Get()));
    holder.SetFilter(filter.Get());
    EXPECT_TRUE(holder.bSameFilter(nullptr));
}

}  // namespace
}  // namespace ov::test
