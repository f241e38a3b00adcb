/*
 * Sends values through ADO recordsets and parameters and checks what comes back, once for each
 * engine. The tests create their table through database, work on it through connection, and often
 * read the result through database again, so that two wrong conversions in ADO cannot cancel each
 * other out. They cover plain types, wide decimals, refused values, long values in chunks,
 * comparison of dates and times, and what a field tells about its column.
 */
#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

using namespace std::string_literals;
using ado::Field;

using AdoValues = AdoOnEachEngine;
OV_RUN_ON_EACH_ENGINE(AdoValues);

// Dates are days counted from 1899-12-30, so 45351 is 2024-02-29.
constexpr double kLeapDay = 45351;
// The fraction of a day at 23:59:58.007, which is 86,398,007 of its 86,400,000 milliseconds. The
// odd milliseconds show up any rounding to whole seconds.
constexpr double kLateEvening = 86'398'007 / 86'400'000.0;

TEST_P(AdoValues, EveryTypeIsStoredReadBackAndFoundByAParameter) {
    // Holds characters that SQL gives a meaning to: a parameter mark, quotes, a backslash, an
    // escape in braces and a comment. They must pass as plain text. The 14 characters take 18
    // bytes in UTF-8, so they fit VARCHAR(20) by either count.
    const std::string hostile = "é😀 ?'\"\\{d}; --";
    // The stored text is what the database itself reports, which may differ from the value's
    // spelling: -0.050 is reported as -0.05. In a negative date the fraction still counts forward
    // from midnight, so -1 - kLateEvening is day -1, 1899-12-29, at 23:59:58.007 and not a moment
    // on the day before.
    const struct {
        const char* declaration;
        DataType type;
        Variant value;
        std::string stored;
    } cases[] = {
        {"BOOLEAN", DataType::Boolean, Variant::FromBool(true), "1"},
        {"SMALLINT", DataType::SmallInt, Variant::FromInt16(-32768), "-32768"},
        {"INTEGER", DataType::Integer, Int(2147483647), "2147483647"},
        {"BIGINT", DataType::BigInt, Digits("-9223372036854775808"), "-9223372036854775808"},
        {"NUMERIC(12,3)", DataType::Numeric, Digits("-0.050"), "-0.05"},
        {"{single}", DataType::Single, Variant::FromFloat(1.5F), "1.5"},
        {"DOUBLE PRECISION", DataType::Double, Variant::FromDouble(-0.1), "-0.1"},
        {"DATE", DataType::DBDate, Variant::FromDate(kLeapDay), "2024-02-29"},
        {"{time}", DataType::DBTime, Variant::FromDate(kLateEvening), "23:59:58.007"},
        {"{timestamp}", DataType::DBTimeStamp, Variant::FromDate(kLeapDay), "2024-02-29 00:00:00"},
        {"{timestamp}", DataType::DBTimeStamp, Variant::FromDate(-1 - kLateEvening),
         "1899-12-29 23:59:58.007"},
        {"UUID", DataType::Guid, Text("{6F9619FF-8B86-4011-B42D-00C04FC964FF}"),
         "6F9619FF-8B86-4011-B42D-00C04FC964FF"},
        {"VARCHAR(20)", DataType::VarWChar, Text(hostile), hostile},
        {"VARCHAR(20)", DataType::VarWChar, Text(""), ""},
        {"{text}", DataType::LongVarWChar, Text("a\r\nb\n"), "a\r\nb\n"},
        {"{blob}", DataType::LongVarBinary, Variant::FromBytes("\0'\xFF"s), "0027FF"},
        {"{blob}", DataType::LongVarBinary, Variant::FromBytes(""), ""},
    };
    for (const auto& [declaration, type, value, stored] : cases) {
        // The stored text is part of the trace because several declarations occur more than once.
        SCOPED_TRACE(declaration + (" " + stored));
        database.Execute("CREATE TABLE t (v "s + declaration + ")");
        const auto rows = Open(*connection, "SELECT * FROM t");
        // The type is read while the table is still empty, so it has to come from the column and
        // not from a value.
        EXPECT_EQ(Get(*FieldOf(*rows, "v"), &Field::get_Type), type);
        Add(*rows, {{"v", value}});
        EXPECT_EQ(Describe(ValueOf(*rows, "v")), Describe(value));
        const std::string line = database.Line("SELECT v FROM t");
        // Engines may spell the letters of an id in either case, so only that type is compared in
        // capitals.
        EXPECT_EQ(type == DataType::Guid ? UpperAscii(line) : line, stored);

        // An id in braces is ADO's spelling, which only a field translates. A date as a parameter has its
        // day, the first of the calendar too, so a bare time is found by its text.
        const bool byText = type == DataType::Guid || type == DataType::DBTime;
        const auto found =
            Open(*connection, "SELECT v FROM t WHERE v = ?", {.parameters = {byText ? Text(stored) : value}});
        EXPECT_EQ(Describe(ValueOf(*found, "v")), Describe(value));

        // Without a key the row is found again by this very value.
        Update(*found, {{"v", Variant::Null()}});
        // The field and the table are both checked, since the field alone could show Null without
        // the row having been written.
        EXPECT_EQ(ValueOf(*found, "v").vt, VarType::Null);
        EXPECT_EQ(database.Line("SELECT v FROM t"), "NULL");
        // The next case creates t again with another type.
        database.Execute("DROP TABLE t");
    }
}

TEST_P(AdoValues, DecimalsKeepEveryDigitThatTheEngineKeeps) {
    // Has 28 digits before the point and 10 after it, which fills NUMERIC(38,10) exactly.
    const std::string wide = "-1234567890123456789012345678.9012345678";
    const bool narrow = database.bHas(Quirk::KeepsFifteenDigits);
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v NUMERIC(38,10))");
    const auto rows = Open(*connection, "SELECT * FROM t");
    Add(*rows, {{"id", Int(1)}, {"v", Text(wide)}});
    // A decimal Variant has room for 28 digits and some of 29, so all 38 can only come back as
    // text. An engine that keeps fifteen digits rounds 123456789012345|6... up to 123456789012346
    // and fills up with zeros, and that number fits a decimal again.
    EXPECT_EQ(Describe(ValueOf(*rows, "v")), narrow ? "14:-1234567890123460000000000000.0" : "8:" + wide);
    // Eleven places go into a column with ten. The last 5 rounds up and carries through every
    // nine, which gives 1.0000000000.
    Update(*rows, {{"v", Digits("0.99999999995")}});
    EXPECT_EQ(Describe(ValueOf(*rows, "v")), "14:1.0000000000");
}

TEST_P(AdoValues, AFieldRefusesWhatItsColumnCannotHold) {
    database.Execute("CREATE TABLE t (s SMALLINT, b BIGINT, n NUMERIC(4,2), v VARCHAR(3), d DATE)");
    const auto rows = Open(*connection, "SELECT * FROM t");
    // The new row is never saved: put_Value itself must refuse, before any Update reaches the
    // engine.
    Check(rows->AddNew(Variant::Missing(), Variant::Missing()));
    // Each value misses by as little as possible. 32768 and 9223372036854775808 are one above the
    // largest of their types, 99.995 rounds to 100.00 and so needs five digits where four are
    // allowed, "four" is one letter too long, and 2023 has no 29 February.
    const Assignments refused{
        {"s", Int(32768)},       {"s", Text("x")},    {"b", Digits("9223372036854775808")},
        {"n", Digits("99.995")}, {"v", Text("four")}, {"d", Text("2023-02-29")}};
    for (const auto& [name, value] : refused)
        EXPECT_EQ(FieldOf(*rows, name)->put_Value(value), oledb::kErrorsOccurred) << name;
}

TEST_P(AdoValues, LongValuesMoveInChunks) {
    constexpr int32_t kChunk = 1 << 20;
    std::string bytes(2 * kChunk, '\0');
    // 251 does not divide the chunk size, so the two halves differ and a chunk that is repeated or
    // swapped is noticed. Zero bytes occur throughout, so a copy that stops at one is noticed too.
    for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at % 251);
    std::string text;
    // One round adds characters of one, two and four bytes, seven in all. The loop therefore ends
    // at 1,048,579 bytes, the first multiple of seven that reaches kChunk.
    while (text.size() < kChunk)
        text += "aé😀";
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, b {blob}, x {text})");

    auto rows = Open(*connection, "SELECT * FROM t");
    // The blob is first saved without its first byte, so the chunks that follow meet an older
    // value of another length.
    Add(*rows, {{"id", Int(1)}, {"b", Variant::FromBytes(bytes.substr(1))}, {"x", Text(text)}});
    // The first chunk replaces the saved value and the second continues the first: 5 bytes and the
    // rest make 2,097,152. Had the first been added to the old value, the length would be
    // 4,194,303.
    Check(FieldOf(*rows, "b")->AppendChunk(Variant::FromBytes(bytes.substr(0, 5))));
    Check(FieldOf(*rows, "b")->AppendChunk(Variant::FromBytes(bytes.substr(5))));
    // No new assignments are given; this saves the chunks that are pending in the row.
    Update(*rows, {});
    EXPECT_EQ(database.Line("SELECT LENGTH(b) FROM t"), std::to_string(bytes.size()));

    rows = Open(*connection, "SELECT * FROM t");
    // EXPECT_TRUE on a comparison keeps a megabyte of text out of the message when it fails.
    EXPECT_TRUE(ToUtf8(ValueOf(*rows, "x").GetText()) == text);
    const auto field = FieldOf(*rows, "b");
    EXPECT_EQ(Get(*field, &Field::get_ActualSize), 2 * kChunk);
    // Calls on the same field go on where the last one ended. After both halves the next call
    // succeeds with Null, which is how a reader learns that nothing is left.
    for (const Variant& expected : {Variant::FromBytes(bytes.substr(0, kChunk)),
                                    Variant::FromBytes(bytes.substr(kChunk)), Variant::Null()}) {
        Variant chunk;
        Check(field->GetChunk(kChunk, chunk.Out()));
        EXPECT_TRUE(Describe(chunk) == Describe(expected));
    }
}

TEST_P(AdoValues, MomentsCompareByValueWhateverTheirSpelling) {
    database.Execute("CREATE TABLE t (id INTEGER, d DATE, h {time}, m {timestamp})");
    database.Execute(
        "INSERT INTO t VALUES (1, '2024-02-28', '09:00:00', '2024-02-28 00:00:00'), (2, '2024-02-29', "
        "'10:00:00.000', '2024-02-29 10:00:00.000'), (3, '1899-12-30', '06:00:00', '1899-12-30 06:00:00')");
    // Every condition must pick row 2 alone. Row 1 lies exactly at midnight, so m > {d
    // '2024-02-28'} must leave it out, though as text "2024-02-28 00:00:00" sorts after
    // "2024-02-28". In the last condition row 2 is one millisecond past the upper bound.
    for (const char* condition :
         {"d = {d '2024-02-29'}", "t.h >= {t '10:00:00.000'}", "m = {ts '2024-02-29 10:00:00'}",
          "m > {d '2024-02-28'}", "m NOT BETWEEN {d '1899-12-30'} AND {ts '2024-02-29 09:59:59.999'}"})
        EXPECT_THAT(RemainingIds(*Open(*connection, "SELECT id FROM t WHERE "s + condition)), ElementsAre(2))
            << condition;

    // The first day of the calendar is a day like any other: a time on it is no bare time.
    const std::pair<const char*, double> onDayZero[] = {{"m = ?", 0.25}, {"m < ?", 0.5}, {"d = ?", 0}};
    // Row 3 is the one on day 0: 0.25 is its 06:00, 0.5 is noon on that day, and 0 is the day
    // without a time.
    for (const auto& [condition, date] : onDayZero)
        EXPECT_THAT(RemainingIds(*Open(*connection, "SELECT id FROM t WHERE "s + condition,
                                       {.parameters = {Variant::FromDate(date)}})),
                    ElementsAre(3))
            << condition;

    // Parameters are taken in the order of their marks. Day 2 is 1900-01-01, and the bound is
    // midnight of the leap day, so rows 1 and 3 change while row 2, at 10:00 that day, keeps its
    // date.
    Open(*connection, "UPDATE t SET d = ? WHERE m < ?",
         {.parameters = {Variant::FromDate(2), Variant::FromDate(kLeapDay)}});
    EXPECT_THAT(database.Lines("SELECT d FROM t ORDER BY id"),
                ElementsAre("1900-01-01", "2024-02-29", "1900-01-01"));
}

TEST_P(AdoValues, FieldsDescribeColumnsAndExpressions) {
    database.Execute("CREATE TABLE t (id {identity64}, name VARCHAR(10) NOT NULL, price NUMERIC(8,2))");
    database.Execute("INSERT INTO t (name, price) VALUES ('a', 2), ('b', 2.5)");
    // The alias price names the column name, while the real price appears as cost. A field
    // described by its alias instead of its origin would get the facts of the wrong column.
    const auto rows =
        Open(*connection, "SELECT id, name AS price, t.price AS cost, price * 2 AS twice FROM t ORDER BY id");
    // Gives the type, then whether the field can be written, can be null and counts by itself.
    const auto facts = [&](const char* name) {
        const auto field = FieldOf(*rows, name);
        const auto identity =
            ItemOf<ado::Property>(*Get(*field, &Field::get_Properties), Text("IsAutoIncrement"));
        const int32_t attributes = Get(*field, &Field::get_Attributes);
        return std::tuple(Get(*field, &Field::get_Type),
                          (attributes & OptionBits(ado::FieldAttribute::Updatable)) != 0,
                          (attributes & OptionBits(ado::FieldAttribute::IsNullable)) != 0,
                          Get(*identity, &ado::Property::get_Value).boolVal != 0);
    };
    // The identity column comes straight from the table and still must not be writable, because
    // the engine assigns its values.
    EXPECT_EQ(facts("id"), std::tuple(DataType::BigInt, false, false, true));
    EXPECT_EQ(facts("price"), std::tuple(DataType::VarWChar, true, false, false));
    EXPECT_EQ(facts("cost"), std::tuple(DataType::Numeric, true, true, false));
    EXPECT_FALSE(std::get<1>(facts("twice")));
    EXPECT_EQ(Get(*FieldOf(*rows, "price"), &Field::get_DefinedSize), 10);
    EXPECT_EQ(Get(*FieldOf(*rows, "cost"), &Field::get_Precision), 8);
    EXPECT_EQ(Get(*FieldOf(*rows, "cost"), &Field::get_NumericScale), 2);

    // Moves on to the row with 2.5, whose double is 5.
    Check(rows->MoveNext());
    Variant twice;
    const Variant value = ValueOf(*rows, "twice");
    // Engines may give an expression different types, so the value is turned into a double before
    // it is compared.
    Check(com::VariantChangeType(&twice, &value, VarType::R8));
    EXPECT_EQ(twice.dblVal, 5);
}

}  // namespace
}  // namespace ov::test
