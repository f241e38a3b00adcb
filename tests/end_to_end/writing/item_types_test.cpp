// Every type of item, in a column that the module has created for it.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

// Writes samples of the item types through a DataFile and compares the text that the database then
// returns with the text expected. Cases pairs each declaration with a value to add and one to
// modify it to, and the main test puts them all into one table, so that a single record passes
// through add, modify and clearing. Stored evens out how providers keep dates and times. The other
// tests take up what does not fit that pattern, such as padding, milliseconds, very wide numbers
// and empty texts.
struct Sample {
    Value value;
    std::string stored;
};

// The second sample differs from the first, so a modify that stored nothing would be noticed.
struct TypeCase {
    ItemDeclaration item;
    Sample added;
    Sample modified;
};

std::vector<TypeCase> Cases() {
    using enum ItemType;
    // The least value is added and the most is written over it: for Int8 that is -128 and then
    // 127. The expected text comes from the same number.
    const auto whole = [](const char* name, ItemType type, int64_t least, int64_t most) {
        return TypeCase{{name, type}, {least, std::to_string(least)}, {most, std::to_string(most)}};
    };
    // One literal serves as value and as expected text, so nothing may be cut, padded or
    // converted. The first wide sample fills its item exactly: two characters of one unit and one
    // of two make 4.
    const auto text = [](const char* name, ItemType type, int32_t length, const char* first,
                         const char* second) {
        return TypeCase{{name, type, length}, {first, first}, {second, second}};
    };
    // The order here is the order of the columns. The UInt64 sample stops at fifteen digits
    // because some engines keep no more; TheWidestNumbersLoseNoDigit covers the full range
    // elsewhere.
    return {
        {{"flag", Boolean}, {true, "1"}, {false, "0"}},
        whole("int8", Int8, INT8_MIN, INT8_MAX),
        whole("int16", Int16, INT16_MIN, INT16_MAX),
        whole("int32", Int32, INT32_MIN, INT32_MAX),
        whole("int64", Int64, INT64_MIN, INT64_MAX),
        whole("uint8", UInt8, 0, UINT8_MAX),
        whole("uint16", UInt16, 0, UINT16_MAX),
        whole("uint32", UInt32, 0, UINT32_MAX),
        whole("uint64", UInt64, 0, 999'999'999'999'999),
        {{"single", Float}, {-1.5, "-1.5"}, {1024.25, "1024.25"}},
        {{"wide_real", Double}, {0.1, "0.1"}, {-123456789.012345, "-123456789.012345"}},
        {{"price", Currency},
         {Value::Money("-0.0001"), "-0.0001"},
         {Value::Money("12345678.9012"), "12345678.9012"}},
        {{.name = "exact", .type = Decimal, .length = 9, .scale = 5},
         {Value::Decimal("999999999.99999"), "999999999.99999"},
         {Value::Decimal("-0.5"), "-0.5"}},
        text("letter", Char, 1, "a", "Z"),
        text("narrow", Text, 5, "caf\u00E9\u20AC", "a'\\"),
        text("fixed", FixedText, 3, "abc", "x\u00E9z"),
        text("wide", WideText, 4, "\u6F22\u5B57\U0001F600", " a "),
        text("memo", TextMemo, 0, "d\u00E9j\u00E0\r\nvu", "x"),
        text("wide_memo", WideTextMemo, 0, "\u03A9\r\n\U0001F600", "x"),
        {{"bytes", VarBinary, 4},
         {Value::Binary({"\0\x01\xFF\0", 4}), "0001FF00"},
         {Value::Binary("A"), "41"}},
        {{"long_bytes", BinaryMemo},
         {Value::Binary({"\0\x01\xFF\0", 4}), "0001FF00"},
         {Value::Binary("A"), "41"}},
        whole("linked", Linked1, -7, 7),
        {{"linked_bytes", Linked2, 2}, {Value::Binary("AB"), "4142"}, {Value::Binary("CD"), "4344"}},
        {{"day", Date}, {Value::Date("18151210"), "1815-12-10"}, {Value::Date("20240229"), "2024-02-29"}},
        {{"hour", Time}, {Value::Time("000001"), "00:00:01"}, {Value::Time("235958"), "23:59:58"}},
        {{"moment", DateTime},
         {Value::DateTime("19991231235959"), "1999-12-31 23:59:59"},
         {Value::DateTime("20240229010203"), "2024-02-29 01:02:03"}},
    };
}

class ItemTypes : public OnEachRoad {
protected:
    // Some providers have one type for all moments, in which a date has a time and a time has a date.
    std::string Stored(const ItemDeclaration& item) {
        std::string stored = database.Line("SELECT \"" + item.name + "\" FROM t");
        constexpr size_t kDateLength = 10;
        // "1815-12-10 00:00:00" becomes "1815-12-10". Any other time of day is left in place, so
        // that a date stored with one fails the comparison.
        if (item.type == ItemType::Date && stored.ends_with(" 00:00:00"))
            stored.resize(kDateLength);
        // "2000-01-01 23:59:58" has its space at position 10 and loses eleven characters, which
        // leaves "23:59:58". A bare time has no space and stays as it is.
        if (item.type == ItemType::Time && stored.find(' ') == kDateLength)
            stored.erase(0, kDateLength + 1);
        return stored;
    }
};
OV_RUN_ON_EACH_ROAD(ItemTypes);

TEST_P(ItemTypes, AreStoredExactlyByAnAddAndByAModify) {
    const std::vector<TypeCase> cases = Cases();
    std::vector<ItemDeclaration> items{{"id", ItemType::AutoId64, 0, KeyFlag::Primary}};
    for (const TypeCase& each : cases)
        items.push_back(each.item);
    DataFile file(session, DeclareTable("t", items), Opening::Create);

    // The pointer to member selects which sample is written; a null pointer puts an empty value
    // into every item, which must be stored as NULL.
    const auto write = [&](Sample TypeCase::*sample, auto store) {
        for (const TypeCase& each : cases)
            file.Set(each.item.name, sample ? (each.*sample).value : Value());
        // Before the add the record has no identifier yet, so the text is kept from the first bar
        // on and the expected 1 is put in front later.
        const std::string written = file.Row().substr(file.Row().find('|'));
        store();
        for (const TypeCase& each : cases)
            EXPECT_EQ(Stored(each.item), sample ? (each.*sample).stored : "NULL") << each.item.name;
        // Reads the record back from the database, so the comparison covers reading as well as
        // writing. It also makes this the current record, which the next Modify needs.
        ASSERT_TRUE(file.First());
        EXPECT_EQ(file.Row(), "1" + written);
    };
    // The add has to come first, since both modifies work on the record that it made.
    write(&TypeCase::added, [&] { file.Add(); });
    write(&TypeCase::modified, [&] { file.Modify(); });
    write(nullptr, [&] { file.Modify(); });
}

TEST_P(ItemTypes, ThatTheCatalogHasNoColumnForGetOneFromSql) {
    DataFile file(session, DeclareTable("t", {{"d", ItemType::AltDate}, {"x", ItemType::AltDouble}}),
                  Opening::Create);
    file.Add({{"d", Value::Date("20240229")}, {"x", 1.5}});
    EXPECT_EQ(Stored({"d", ItemType::Date}), "2024-02-29");
    EXPECT_EQ(Stored({"x"}), "1.5");
}

TEST_P(ItemTypes, MomentsKeepTheirMilliseconds) {
    database.Execute("CREATE TABLE t (at {timestamp}, hour {time})");
    // Opened without Opening::Create, since the table already exists. The scale of 3 is what makes
    // the items carry milliseconds.
    DataFile file(session, DeclareTable("t", {{.name = "at", .type = ItemType::DateTime, .scale = 3},
                                              {.name = "hour", .type = ItemType::Time, .scale = 3}}));
    file.Add({{"at", Value::DateTime("20240229235958123")}, {"hour", Value::Time("010203450")}});
    EXPECT_EQ(Stored({"at"}), "2024-02-29 23:59:58.123");
    // The 450 milliseconds come back as ".45", without the final zero.
    EXPECT_EQ(Stored({"hour", ItemType::Time}), "01:02:03.45");
}

TEST_P(ItemTypes, OpaqueBytesAreRefusedRatherThanMistaken) {
    DataFile file(session, DeclareTable("t", {{"a", ItemType::Opaque8}}), Opening::Create);
    // Creating the table succeeds and only the add is refused; the check below makes sure that no
    // partial row remains.
    EXPECT_THAT(ErrorOf([&] { file.Add({{"a", int64_t{12345}}}); }), IsFailure());
    EXPECT_THAT(database.Lines("SELECT * FROM t"), IsEmpty());
}

TEST_P(ItemTypes, FixedBytesAreStoredWhole) {
    database.Execute("CREATE TABLE t (a {blob})");
    DataFile file(session, DeclareTable("t", {{"a", ItemType::FixedBinary, 3}}));
    // One byte in an item of three is filled up with zeros: 41 becomes 410000.
    file.Add({{"a", Value::Binary("A")}});
    EXPECT_EQ(Stored({"a"}), "410000");
}

TEST_P(ItemTypes, MoneyThatIsCreatedAsADecimalKeepsItsSixDecimals) {
    // SQL Server's own money type holds four decimals, so the six checked here can only be
    // expected where the column is a decimal.
    if (bThrough(kJetProvider) || bThrough(kSqlServerProvider))
        GTEST_SKIP() << "The provider has a type for money.";
    DataFile file(session, DeclareTable("t", {{"price", ItemType::Currency}}), Opening::Create);
    file.Add({{"price", Value::Money("1.234567")}});
    EXPECT_EQ(database.Line("SELECT price FROM t"), "1.234567");
}

TEST_P(ItemTypes, TheWidestNumbersLoseNoDigit) {
    if (database.bHas(Quirk::KeepsFifteenDigits))
        GTEST_SKIP() << "The engine has no such numbers.";
    // There are 22 digits before the point and 6 after it, which fills the "exact" item below: its
    // length counts only the digits before the point.
    const std::string digits = "1234567890123456789012.345678";
    const auto table =
        DeclareTable("t", {{"whole", ItemType::UInt64},
                           {"price", ItemType::Currency},
                           {.name = "exact", .type = ItemType::Decimal, .length = 22, .scale = 6}});
    DataFile file(session, table, Opening::Create);
    // These values have 20, 23 and 28 digits. A double holds about 15 to 17, so a detour through
    // one anywhere would change the text read back.
    file.Add({{"whole", UINT64_MAX},
              {"price", Value::Money("-12345678901234567.890123")},
              {"exact", Value::Decimal(digits)}});
    EXPECT_EQ(database.Line("SELECT * FROM t"), "18446744073709551615|-12345678901234567.890123|" + digits);
}

TEST_P(ItemTypes, AnEmptyTextIsNullOnlyInAMemoOrOnOracle) {
    DataFile file(session,
                  DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                     {"a", ItemType::Text, 3},
                                     {"b", ItemType::WideText, 3},
                                     {"c", ItemType::WideTextMemo}}),
                  Opening::Create);
    file.Add({{"id", 1}, {"a", ""}, {"b", ""}, {"c", ""}});
    // Oracle itself treats an empty text as NULL. Elsewhere "a" and "b" stay empty, which gives
    // the bars with nothing between them, and only the memo turns into NULL.
    EXPECT_EQ(database.Line("SELECT * FROM t"), bThrough(kOracleProvider) ? "1|NULL|NULL|NULL" : "1|||NULL");
}

}  // namespace
}  // namespace ov::test
