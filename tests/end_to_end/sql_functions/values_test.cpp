// What goes in as a parameter is stored exactly, and comes back exactly.
#include "sql_fixture.h"

namespace ov::testbed {
namespace {

using ado::DataType;

// One value with the column that takes it and the two texts expected of it.
struct Sample {
    std::string columnType;
    Value value;
    std::string stored;  // as the database shows it
    // What the module reads back. It is given only where this differs from the database's own
    // text, and it must stay declared after stored, which it copies by default.
    std::string read = stored;
};

class Values : public SqlFixture {
protected:
    // Once with the values bound, and once with a provider that takes none but binary ones.
    void ExpectExact(const std::vector<Sample>& samples) {
        // The bound round must come first, since a refusal holds for every connection made later
        // in the test. The connection is made after the refusal for the same reason, and serves
        // all samples of its round.
        for (const bool asLiterals : {false, true}) {
            if (asLiterals)
                RefuseParameters({DataType::BStr, DataType::Date, DataType::Decimal, DataType::Currency,
                                  DataType::Double, DataType::Integer, DataType::UnsignedInt});
            SqlConnection sql = Connect();
            for (const Sample& sample : samples) {
                SCOPED_TRACE(sample.columnType + " " + sample.stored + (asLiterals ? " as a literal" : ""));
                ExpectExact(sql, sample);
            }
        }
    }

    void ExpectExact(SqlConnection& sql, const Sample& sample) {
        // A table of its own for each sample, as the column types differ. The counter runs on
        // through both rounds, so no name comes twice.
        const std::string table = "t" + std::to_string(++m_tables);
        database.Execute("CREATE TABLE " + table + " (v " + sample.columnType + ")");
        sql.Execute("INSERT INTO " + table + " VALUES (?)", {sample.value});
        EXPECT_EQ(database.Line("SELECT v FROM " + table), sample.stored);
        // The value is also a search parameter here. It has to equal what was stored, so a value
        // that changed on only one of the two ways is not found.
        EXPECT_THAT(sql.Execute("SELECT v FROM " + table + " WHERE v = ?", {sample.value}).Lines(),
                    ElementsAre(sample.read));
    }

    // For numbers whose text in the database is the very digits they were made from.
    static Sample Number(std::string columnType, const std::string& digits) {
        return {std::move(columnType), Value::Decimal(digits), digits};
    }

private:
    int m_tables = 0;
};
OV_RUN_ON_EACH_ENGINE(Values);

TEST_P(Values, IntegersToTheirLimits) {
    std::vector<Sample> samples{{"INTEGER", INT32_MIN, "-2147483648"}};
    // Beside the limits of 64 bits these are the two highest numbers of 32 bits without a sign,
    // which no signed 32 bits can hold, and 9007199254740993, the first whole number that a double
    // cannot represent.
    for (const int64_t number :
         {INT64_MIN, INT64_MAX, int64_t{UINT32_MAX}, int64_t{UINT32_MAX} - 1, (int64_t{1} << 53) + 1})
        samples.push_back({"BIGINT", number, std::to_string(number)});
    // The highest number of 64 bits without a sign is too large for BIGINT. It needs a decimal of
    // 20 digits, which an engine that keeps fifteen cannot store.
    if (!database.bHas(Quirk::KeepsFifteenDigits))
        samples.push_back({"DECIMAL(20,0)", UINT64_MAX, "18446744073709551615"});
    ExpectExact(samples);
}

TEST_P(Values, TruthValuesAreTheirDigits) {
    ExpectExact({{"BOOLEAN", true, "1"}, {"BOOLEAN", false, "0"}});
}

TEST_P(Values, FractionsKeepTheirDecimals) {
    // The database is expected to show no trailing zeros: 12.3456 in a column with six decimals
    // stays 12.3456. The other amount, -1.000001, uses all six.
    ExpectExact({
        Number("DECIMAL(10,2)", "-1234.56"),
        Number("DECIMAL(10,8)", "0.00012345"),
        {"DECIMAL(15,6)", Value::Money("12.3456"), "12.3456"},
        {"DECIMAL(15,6)", Value::Money("-1.000001"), "-1.000001"},
        {"DOUBLE PRECISION", 0.1, "0.1"},
    });
}

TEST_P(Values, DecimalsOf38Digits) {
    if (database.bHas(Quirk::KeepsFifteenDigits))
        GTEST_SKIP();
    // The second number is 2 above the first and needs a 97th bit. The one with decimals fills its
    // column, with 28 digits before the point and 10 after it.
    ExpectExact({
        Number("DECIMAL(38,0)", "79228162514264337593543950335"),  // the last that takes 96 bits
        Number("DECIMAL(38,0)", "79228162514264337593543950337"),
        Number("DECIMAL(38,0)", std::string(38, '9')),
        Number("DECIMAL(38,10)", "-1234567890123456789012345678.9012345678"),
        Number("DECIMAL(38,30)", "0.000000000000000000000000000001"),
    });

    // A real could not tell these two apart.
    database.Execute("CREATE TABLE twins (v DECIMAL(38,0))");
    // The two numbers share 37 nines and differ in the 38th digit alone.
    const std::string stem(37, '9');
    database.Execute("INSERT INTO twins VALUES (" + stem + "1), (" + stem + "2)");
    // Lifts the refusals that the second round of ExpectExact left behind, so the connection made
    // next can bind the value.
    RefuseParameters({});
    EXPECT_THAT(Connect().Execute("SELECT v FROM twins WHERE v = ?", {Value::Decimal(stem + "2")}).Lines(),
                ElementsAre(stem + "2"));
}

TEST_P(Values, DecimalsOf38DigitsInRecords) {
    if (database.bHas(Quirk::KeepsFifteenDigits))
        GTEST_SKIP();
    const std::string number = "-1234567890123456789012345678.9012345678";
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, exact DECIMAL(38,10), spelt DECIMAL(38,10))");
    Session session(host.Driver(), database.Settings());
    // The decimal item has room for 28 digits before the point and 10 after it, just what the
    // number needs. The text item has 40 characters: the sign, 38 digits and the point.
    DataFile file(session, DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                              {"exact", ItemType::Decimal, 28, KeyFlag::Duplicates, 10},
                                              {"spelt", ItemType::Text, 40}}));
    file.Add({{"id", 1}, {"exact", Value::Decimal(number)}, {"spelt", number}});
    EXPECT_EQ(database.Line("SELECT exact, spelt FROM t"), number + "|" + number);
    // The item exact is a key that allows duplicates, so the record is found by comparing the
    // whole decimal.
    ASSERT_TRUE(file.Seek("exact", Value::Decimal(number)));
    EXPECT_EQ(file.Row({"exact", "spelt"}), number + "|" + number);
}

TEST_P(Values, MomentsToTheMillisecond) {
    // The digits are year, month, day, hour, minute, second and three of milliseconds. The
    // database drops the zeros at the end of a fraction, so 700 milliseconds show as .7 and none
    // show no fraction. A DATE is read back with its time as zeros. The year 1600 is a leap year
    // although it ends a century, so its 29 February exists.
    ExpectExact({
        {"{timestamp}", Value::DateTime("20240229235959999"), "2024-02-29 23:59:59.999", "20240229235959999"},
        {"{timestamp}", Value::DateTime("20240229120000001"), "2024-02-29 12:00:00.001", "20240229120000001"},
        {"{timestamp}", Value::DateTime("18150618113000700"), "1815-06-18 11:30:00.7", "18150618113000700"},
        {"{timestamp}", Value::DateTime("99991231235959499"), "9999-12-31 23:59:59.499", "99991231235959499"},
        // The first day of the calendar, where a time alone has its day too.
        {"{timestamp}", Value::DateTime("18991230060000000"), "1899-12-30 06:00:00", "18991230060000000"},
        {"DATE", Value::Date("16000229"), "1600-02-29", "16000229000000000"},
    });
}

TEST_P(Values, TextsOfAnyScript) {
    std::vector<Sample> samples;
    // Blanks at both ends must survive, the fourth text has characters that take two UTF-16 units
    // each, and the word NULL has to stay a text like any other.
    for (const char* text : {"", " padded ", "é€中", "\U0001F600\U00020BB7", "a\r\n\tb", "NULL"})
        samples.push_back({"VARCHAR(20)", text, text});
    ExpectExact(samples);
}

// A program reads each column of row after row into the same variable. That must give every value the text
// that it has when it is the only one read, whatever came before it in its column.
TEST_P(Values, ARowReadAfterOthersGivesTheTextsOfTheRowAlone) {
    database.Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, s SMALLINT, r DOUBLE PRECISION, d DECIMAL(10,2), "
        "m {timestamp}, b BOOLEAN, v VARCHAR(20))");
    // Rows of NULL come first and again after filled ones, so a variable goes from NULL to a value
    // and back. The last row has 'NULL' as a text.
    database.Execute(
        "INSERT INTO t VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(2, -2147483648, 32767, 0.1, -1234.56, {ts '2024-02-29 23:59:59'}, TRUE, 'é€中'), "
        "(3, 7, -1, -2.5e-300, 0.01, {ts '1815-06-18 11:30:00'}, FALSE, ''), "
        "(4, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(5, 0, 0, 1e300, 99999999.99, {ts '1899-12-30 06:00:00'}, TRUE, 'NULL')");
    SqlConnection sql = Connect();
    // Text() gives "NULL" for a null, the same as the text in row 5, so a null gets a mark of its
    // own.
    const auto textOf = [](const Value& value) { return value.bIsNull() ? "<null>" : value.Text(); };

    SqlResult rows = sql.Execute("SELECT * FROM t ORDER BY id");
    // One variable for each column, kept through all rows, so whatever a row leaves in it is there
    // when the next one is read.
    std::vector<Value> variables(8, Value("a text that the host made"));
    // The ids run from 1 without a gap and the rows are ordered by them, so the counter is the id
    // of the current row. The single row is read on the same connection while the result with all
    // rows stays open.
    for (int32_t id = 1; rows.Fetch(); ++id) {
        SCOPED_TRACE("row " + std::to_string(id));
        SqlResult alone = sql.Execute("SELECT * FROM t WHERE id = " + std::to_string(id));
        ASSERT_TRUE(alone.Fetch());
        for (int32_t column = 1; column <= 8; ++column) {
            Value& variable = variables[static_cast<size_t>(column - 1)];
            ASSERT_TRUE(sql.Functions().bGetColumnText(variable.Typed(), 0, rows.Id(), column, 0));
            EXPECT_EQ(textOf(variable), textOf(alone.Get(column))) << "column " << column;
        }
    }
}

TEST_P(Values, NullIsNotEmpty) {
    database.Execute("CREATE TABLE t (id INTEGER, short VARCHAR(5), memo {text}, bytes {blob})");
    SqlConnection sql = Connect();
    // NULL is handed over in two forms, as nullptr and as a null of the type RefText.
    sql.Execute("INSERT INTO t VALUES (1, ?, ?, ?)", {nullptr, Value(MakeNull(ValueType::RefText)), nullptr});
    // The empty binary value is written as a literal of the test database, while the two empty
    // texts are parameters.
    sql.Execute("INSERT INTO t VALUES (2, ?, ?, " + database.BytesLiteral("") + ")", {"", ""});
    EXPECT_THAT(database.Lines("SELECT * FROM t ORDER BY id"), ElementsAre("1|NULL|NULL|NULL", "2|||"));

    SqlResult rows = sql.Execute("SELECT * FROM t ORDER BY id");
    // The order by id puts the row of nulls first and the row of empty values second.
    for (const bool isNull : {true, false}) {
        ASSERT_TRUE(rows.Fetch());
        for (const Value& value : {rows.Get(2), rows.Get(3), rows.GetBinary(4)}) {
            EXPECT_EQ(value.bIsNull(), isNull);
            // The text alone would not do as a check, since a null also answers with one. That is
            // why bIsNull is asked as well.
            EXPECT_EQ(value.Text(), isNull ? "NULL" : "");
        }
    }
}

TEST_P(Values, LongValues) {
    // Three bytes more than one chunk, so the last chunk is nearly empty.
    const std::string bytes = SomeBytes(kMegabyte + 3);
    std::string text;
    // Each piece has a quote, a backslash and a character of two UTF-16 units, which are easily
    // damaged in a literal or at the border of a chunk. The running size makes the pieces differ,
    // so a lost or repeated stretch shows.
    while (text.size() < 2 * kMegabyte)
        text += "it's \\ \U0001F600 number " + std::to_string(text.size());
    database.Execute("CREATE TABLE t (words {text}, bytes {blob})");
    SqlConnection sql = Connect();
    sql.Execute("INSERT INTO t VALUES (?, ?)", {text, Value::Binary(bytes)});

    EXPECT_TRUE(database.Line("SELECT words FROM t") == text);
    SqlResult rows = sql.Execute("SELECT * FROM t");
    ASSERT_TRUE(rows.Fetch());
    EXPECT_TRUE(rows.Get(1).Text() == text);
    EXPECT_TRUE(rows.GetBinary(2).Text() == bytes);
}

TEST_P(Values, ATextItemFillsADateColumnOrIsRefused) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, moment {timestamp})");
    Session session(host.Driver(), database.Settings());
    DataFile file(session, DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                              {"moment", ItemType::Text, 20}}));
    // Eight digits of a date, a blank and six digits of a time fill the column; the empty text
    // below leaves it NULL.
    file.Add({{"id", 1}, {"moment", "18150618 113005"}});
    file.Add({{"id", 2}, {"moment", ""}});
    // In turn: dashes instead of plain digits, letters for the month, the year 0 with a month and
    // a day, and a year below 100. All four use the key 3, which stays free because none of them
    // is stored.
    for (const char* noMoment : {"2024-02-29", "2024ab01 120000", "00000315 120000", "00500101 120000"}) {
        EXPECT_TRUE(FailsWith(ErrorId::VariantConversionFailed, [&] {
            file.Add({{"id", 3}, {"moment", noMoment}});
        })) << noMoment;
    }
    EXPECT_THAT(database.Lines("SELECT * FROM t ORDER BY id"),
                ElementsAre("1|1815-06-18 11:30:05", "2|NULL"));
}

// A year below 100 would reach the database as one of two digits, moved by a century or two, and so would a
// month or a day of the year 0. Characters that are no digits would read as zeros. Each of the host's date
// and time types takes the same rule, in a parameter with the error of a conversion, and in the text with
// that of a literal.
TEST_P(Values, NoDatesAreRefused) {
    database.Execute("CREATE TABLE t (day DATE, moment {timestamp})");
    // The row gives the searches something to find, and shows at the end that no insert has added
    // another.
    database.Execute("INSERT INTO t VALUES ({d '2024-02-29'}, NULL)");
    const Value noDates[] = {Value::Date("00010101"),
                             Value::Date("00991231"),
                             Value::DateTime("00501231235959000"),
                             Value::Digits(ValueType::AnsiDate, "00000315"),
                             Value::Digits(ValueType::WideDate, "00001231"),
                             Value::Digits(ValueType::AnsiDate, "00000101"),
                             Value::Digits(ValueType::AnsiDate, "abcdefgh"),
                             Value::Digits(ValueType::WideDate, "2024ab01"),
                             Value::Digits(ValueType::AnsiTime, "12x000"),
                             Value::Digits(ValueType::WideTime, "1200 0"),
                             Value::Moment(0, 3, 15, 1000)};
    // The refusals must come second, as they also hold for the connections made after them.
    for (const bool asLiterals : {false, true}) {
        if (asLiterals)
            RefuseParameters({DataType::Date, DataType::BStr});
        SqlConnection sql = Connect();
        // The first refusal of a date parameter teaches the connection to write dates into the text.
        EXPECT_THAT(sql.Execute("SELECT day FROM t WHERE day > ?", {Value::Date("01000101")}).Lines(),
                    ElementsAre("20240229000000000"));
        // The same value fails at different points: when it is converted to a parameter, or when
        // its literal is written.
        const ErrorId refusal = asLiterals ? ErrorId::InvalidValue : ErrorId::InvalidDateTime;
        // Each value is tried in an insert and in a search, since a wrong date in a condition
        // would quietly give other rows.
        for (const Value& noDate : noDates) {
            SCOPED_TRACE(std::to_string(static_cast<int>(noDate.Typed()->eGetType())) +
                         (asLiterals ? " as a literal" : ""));
            EXPECT_TRUE(FailsWith(refusal, [&] { sql.Execute("INSERT INTO t (day) VALUES (?)", {noDate}); }));
            EXPECT_TRUE(
                FailsWith(refusal, [&] { sql.Execute("SELECT * FROM t WHERE moment < ?", {noDate}); }));
        }
    }
    // A single line, so none of the refused inserts has left a row.
    EXPECT_THAT(database.Lines("SELECT day FROM t"), ElementsAre(testing::StartsWith("2024-02-29")));
}

// The year 0 alone is the host's empty date, and the day of a bare time; blanks may follow the digits.
TEST_P(Values, TheEmptyDateAndABareTimeAreTakenAsBefore) {
    database.Execute("CREATE TABLE t (id INTEGER, day DATE, hour TIME)");
    SqlConnection sql = Connect();
    // The eight zeros are stored as a day and not as NULL, and a time without seconds gets zeros
    // for them: 1230 is 12:30:00.
    sql.Execute("INSERT INTO t VALUES (1, ?, ?)",
                {Value::Digits(ValueType::AnsiDate, "00000000"), Value::Digits(ValueType::AnsiTime, "1230")});
    // A month and a day that are blank become the first, so "2024    " is 2024-01-01. Blanks after
    // a complete time change nothing.
    sql.Execute("INSERT INTO t VALUES (2, ?, ?)", {Value::Digits(ValueType::WideDate, "2024    "),
                                                   Value::Digits(ValueType::WideTime, "000001  ")});
    // With no digits at all, both the date and the time are stored as NULL.
    sql.Execute("INSERT INTO t VALUES (3, ?, ?)",
                {Value::Digits(ValueType::AnsiDate, ""), Value::Digits(ValueType::WideTime, "")});
    EXPECT_THAT(sql.Execute("SELECT id, day IS NULL, hour FROM t ORDER BY id").Lines(),
                ElementsAre(testing::StartsWith("1|0|"), testing::StartsWith("2|0|"), "3|1|NULL"));
    // EndsWith leaves room for a day before the time, and StartsWith below for a time after the
    // day.
    EXPECT_THAT(database.Lines("SELECT hour FROM t WHERE hour IS NOT NULL ORDER BY id"),
                ElementsAre(testing::EndsWith("12:30:00"), testing::EndsWith("00:00:01")));
    EXPECT_THAT(database.Lines("SELECT day FROM t WHERE id = 2"),
                ElementsAre(testing::StartsWith("2024-01-01")));
}

// Whatever the engine makes of a value that its column cannot hold, the module reports it as it is: as a
// refusal that changed nothing, or as stored.
TEST_P(Values, AValueThatAColumnCannotHoldIsNeverTheEarlierOne) {
    database.Execute("CREATE TABLE t (price DECIMAL(5,2), small SMALLINT, whole INTEGER)");
    database.Execute("INSERT INTO t VALUES (1.25, 7, 8)");
    SqlConnection sql = Connect();
    // The column price ends at 999.99, small at 32767 and whole at 2147483647, while the values
    // are 123456.78, 70000 and 1099511627776. The last one is no number at all.
    const std::pair<const char*, Value> cases[] = {{"price", Value::Decimal("123456.78")},
                                                   {"small", 70000},
                                                   {"whole", int64_t{1} << 40},
                                                   {"whole", "abc"}};
    for (const auto& [column, value] : cases) {
        SCOPED_TRACE(std::string(column) + " = " + value.Text());
        // Read anew in each case, because an engine that accepts a value changes the column for
        // the cases after it.
        const std::string before = database.Line("SELECT " + std::string(column) + " FROM t");
        const ModuleError error =
            ErrorOf([&] { sql.Execute("UPDATE t SET " + std::string(column) + " = ?", {value}); });
        const std::string after = database.Line("SELECT " + std::string(column) + " FROM t");
        // An id of 0 means that no error was reported. Then the column must show the very value
        // that was sent, so one that was cut down to the column's limit without a word does not
        // pass.
        if (error.id != 0)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after, value.Text());
    }
}

}  // namespace
}  // namespace ov::testbed
