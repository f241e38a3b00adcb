/*
 * Checks how values are written as SQL literals: each must keep its data whole, stay inside its
 * quotes, or be refused. Expect takes a table of cases, connects as the given kind and compares
 * the literal that Write returns. A refused value shows up in the same place as an error text,
 * mostly error 43. The optional types in a case tell which column the value is meant for, and the
 * value is converted to it where that is possible.
 */
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using enum DatabaseKind;
using namespace std::string_literals;

struct LiteralCase {
    DatabaseKind kind;
    Value value;
    std::string literal;
    LiteralTypes types = {};
};

// Sets type and bytes directly, which lets a test use the ANSI types and malformed content.
Value Raw(ValueType type, std::string_view data) {
    CTypedValue value;
    value.SetData(type, data);
    return value;
}

Value RawDate(TextView digits) {
    CTypedValue value;
    value.SetDateText(digits);
    return value;
}

// The time of day is in milliseconds since midnight: 86,398,007 is 23:59:58.007.
Value Moment(uint32_t year, uint32_t month, uint32_t day) {
    CTypedValue value;
    value.SetDateTime({CPackedDateTime::nMakeDateWord(year, month, day), 86'398'007});
    return value;
}

class Literals : public ScriptedDatabaseTest {
protected:
    // Returns the literal, or the failure in its place, so that a case can expect either as plain
    // text.
    std::string Write(CConnectionBase& connection, const Value& value, LiteralTypes types = {}) {
        CSqlText text = connection.NewSqlText();
        return connection.bWriteLiteral(text, *value.Typed(), types, errors) ? Narrow(text.Wide())
                                                                             : Failure();
    }

    void Expect(std::initializer_list<LiteralCase> cases) {
        for (const auto& [kind, value, literal, types] : cases)
            EXPECT_EQ(Write(Connect(kind), value, types), literal) << "kind " << static_cast<int>(kind);
    }
};

// The decimal has 38 digits and both integers are at the ends of 64 bits; a detour through a
// double would round them.
TEST_F(Literals, NumbersKeepEveryDigit) {
    Expect({
        {Unknown, nullptr, "NULL"},
        {Unknown, true, "1"},
        {Unknown, false, "0"},
        {Unknown, int64_t{INT64_MIN}, "-9223372036854775808"},
        {Unknown, uint64_t{UINT64_MAX}, "18446744073709551615"},
        {Unknown, -1.5, "-1.5"},
        {Unknown, Value::Decimal("12345678901234567890123456789.123456789"),
         "12345678901234567890123456789.123456789"},
    });
}

TEST_F(Literals, NoTextCanLeaveItsQuotes) {
    // Quotes are doubled everywhere, backslashes only for MySQL, where a single one would escape
    // the quote after it. The N prefix marks Unicode text for SQL Server and Oracle, but not ANSI
    // text or SQL Server's empty string. Nulls at the end are dropped and one in the middle is
    // refused, while an AnsiBuffer ends at its first null. The s suffix keeps embedded nulls,
    // which a plain literal would lose.
    Expect({
        {Unknown, "it's 😀", "'it''s 😀'"},
        {Unknown, R"(a\' OR 1=1 --)", R"('a\'' OR 1=1 --')"},
        {MySql, R"(a\' OR 1=1 --)", R"('a\\'' OR 1=1 --')"},
        {MySql, Raw(ValueType::AnsiString, "\xE9\\"), R"('é\\')"},
        {SqlServer, "'", "N''''"},
        {Oracle, "x", "N'x'"},
        {SqlServer, "", "''"},
        {SqlServer, Raw(ValueType::AnsiString, "x"), "'x'"},
        {Unknown, "ab\0\0"s, "'ab'"},
        {Unknown, "a\0b"s, "error 43"},
        {Unknown, Raw(ValueType::AnsiBuffer, "ab\0cd"s), "'ab'"},
        {Unknown, Raw(ValueType::Char, "x"), "'x'"},
    });
}

TEST_F(Literals, AValueTakesItsColumnsTypeOrStaysData) {
    // Text that is no number, such as "1; DROP TABLE t", stays quoted text even for an integer
    // column. A DateTime for a time column gives up its date, and a time for a date column becomes
    // NULL.
    Expect({
        {Unknown, "42", "42", {ItemType::Int32}},
        {SqlServer, 42, "'42'", {ItemType::Text}},
        {Unknown, Raw(ValueType::AnsiString, "20240229"), "'2024-02-29'", {ItemType::Date}},
        {Unknown, "09", "'09:00:00.000'", {ItemType::Time, ItemType::Time}},
        {Unknown, Value::Time("102030040"), "NULL", {ItemType::Date}},
        {Unknown, Value::DateTime("20231231235958007"), "'23:59:58.007'", {ItemType::Time}},
        {Unknown, "1; DROP TABLE t", "'1; DROP TABLE t'", {ItemType::Int32}},
    });
}

TEST_F(Literals, BytesAreWrittenWholeOrRefused) {
    // Without binary affixes the bytes can only be written as text, so a null or an 0xFF is
    // refused.
    Expect({
        {Unknown, Value::Binary("a'b"), "'a''b'"},
        {Unknown, Value::Binary("a\0b"s), "error 43"},
        {Unknown, Value::Binary("\xFF"), "error 43"},
        {Unknown, Value::Binary("\xE9"), "'é'", {ItemType::TextMemo}},
    });
    ScriptedConnection& sybase = Connect(Sybase);
    // With an affix the bytes go out as hexadecimal, so a null is no obstacle. An empty value
    // still becomes an empty string, not a bare 0x.
    sybase.SetBinaryLiteralAffixes(u"0x", u"");
    EXPECT_EQ(Write(sybase, Value::Binary("\0\xAB"s)), "0x00AB");
    EXPECT_EQ(Write(sybase, Value::Binary("")), "''");
}

TEST_F(Literals, DatesAndTimesOfEveryDialect) {
    const Value date = Value::Date("20231231");
    const Value time = Value::Time("235958007");
    const Value both = Value::DateTime("20231231235958007");
    CTypedValue zeroDay;
    zeroDay.SetDateTime({0, 37'230'040});
    // Years below 100 are refused, while year 100 is accepted. MySQL takes the all-zero date but
    // not one with only the year zero, and SQL Server moves 1 January of year 0 to 1900-01-01 but
    // refuses other days of that year. A time column uses only the time, so there the day does not
    // matter. Malformed digits are refused before they reach the SQL.
    Expect({
        {Unknown, date, "'2023-12-31'"},
        {Unknown, time, "'23:59:58.007'"},
        {Unknown, both, "'2023-12-31 23:59:58.007'"},
        {Unknown, RawDate(u""), "NULL"},
        {Oracle, date, "TO_DATE( '20231231', 'YYYYMMDD')"},
        {Oracle, time, "TO_TIMESTAMP( '235958007', 'HH24MISSFF3')"},
        {Oracle, both, "TO_TIMESTAMP( '20231231235958007', 'YYYYMMDDHH24MISSFF3')"},
        {Oracle, RawDate(u"2023')--"), "error 43"},
        {Informix, date, "MDY(12,31,2023)"},
        {Informix, time, "DATETIME(23:59) HOUR TO MINUTE"},
        {Informix, both, "DATETIME(2023-12-31 23:59:58.007) YEAR TO FRACTION"},
        {Db2, date, "{d '2023-12-31'}"},
        {Db2, time, "{t '23:59:58'}"},
        {Kind8, both, "{ts '2023-12-31 23:59:58.007'}"},
        {MySql, RawDate(u"00000000"), "'0000-00-00'"},
        {MySql, zeroDay, "'00000-00-00 10:20:30.040'"},
        {SqlServer, Value::DateTime("00000101102030040"), "'1900-01-01 10:20:30.040'"},
        {Unknown, Value::Date("00010101"), "error 43"},
        {MySql, Value::DateTime("00991231235958007"), "error 43"},
        {MySql, RawDate(u"00000315"), "error 43"},
        {Unknown, RawDate(u"00000001"), "error 43"},
        {SqlServer, Moment(0, 12, 31), "error 43"},
        {Unknown, Moment(0, 3, 15), "'23:59:58.007'", {ItemType::Time}},
        {Unknown, Raw(ValueType::AnsiTime, "12x000"), "error 43"},
        {Unknown, Value::Date("01000101"), "'0100-01-01'"},
    });
}

TEST_F(Literals, AMarkedLiteralInEightBitSqlIsUtf8) {
    const auto connection =
        MakeRef<ScriptedConnection>(u"", *MakeRef<testbed::ConnectionDescription>(), kCodePage1252);
    CSqlText text = connection->NewSqlText();
    connection->WriteTextLiteral(text, u"é");
    // Without the N mark the text follows the connection's code page 1252, where é is the single
    // byte E9; marked for Oracle it is written as the two UTF-8 bytes.
    EXPECT_EQ(text.Narrow(), "'\xE9'");
    connection->SetKind(Oracle);
    connection->WriteTextLiteral(text, u"é");
    EXPECT_EQ(text.Narrow(), "N'\xC3\xA9'");
}

TEST_F(Literals, ALenientConversionLeavesWhatWouldNotFit) {
    CConnectionBase& connection = Connect();
    for (const auto& [value, type] :
         std::initializer_list<std::pair<Value, ValueType>>{{int64_t{5'000'000'000}, ValueType::Int64},
                                                            {int64_t{5}, ValueType::Int32},
                                                            {1.5, ValueType::Double}}) {
        // The conversion changes its argument in place, so it works on a copy.
        CTypedValue converted = *value.Typed();
        // Lenient reports success even when nothing was converted. 5,000,000,000 exceeds 32 bits
        // and 1.5 would lose its fraction, so both keep their types; only 5 becomes an Int32.
        EXPECT_TRUE(
            connection.bConvertValueToItemType(converted, {ItemType::Int32}, Conversion::Lenient, errors));
        EXPECT_EQ(converted.eGetType(), type);
    }
}

}  // namespace
}  // namespace ov::test
