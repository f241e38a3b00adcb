/*
 * Checks the SQL that differs between database kinds: quoted names, column types, and expressions
 * that turn dates and times into plain digits. The tests loop over a table of cases, connect as
 * the given kind and compare the text produced. Item builds the column descriptions they share.
 * What is known of the server's version also matters, so a connection without server information
 * can give another form than one that has it.
 */
#include "framework/description/item_description.h"
#include "sql/connection/identifiers.h"
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using enum DatabaseKind;
using Dialects = ScriptedDatabaseTest;

// For dates and times held as text the size is one more than the digits: 10 stands for the nine
// digits of HHMMSSmmm. A DateTime of size 8 stands for all 17 digits down to the milliseconds.
Ref<CItemDescription> Item(ItemType type, int32_t size, int32_t integerDigits = 0, int32_t scale = 0) {
    auto item = MakeRef<CItemDescription>();
    item->Fill({.size = size, .type = type});
    item->SetIntegerDigits(integerDigits);
    item->SetScale(scale);
    item->SetType(type);
    return item;
}

TEST_F(Dialects, NoNameCanEndItsOwnQuoting) {
    // A name that is already a well-formed chain of parts is kept, so [a]]b] is not quoted twice.
    // Anything else becomes one quoted name with the closing character doubled, as a]b becomes
    // [a]]b]. An empty suffix means that the prefix closes the name too, and with neither given a
    // double quote is used where quoting is needed. Oracle names stay bare only if they are plain:
    // a leading underscore, a space or a keyword such as Group brings quotes.
    const struct {
        DatabaseKind kind;
        TextView prefix, suffix;
        std::string name, quoted;
    } cases[] = {
        {SqlServer, u"[", u"]", "name", "[name]"},
        {SqlServer, u"[", u"]", "a]b", "[a]]b]"},
        {SqlServer, u"[", u"]", "[a]]b]", "[a]]b]"},
        {SqlServer, u"[", u"]", "[dbo].[a b].c", "[dbo].[a b].c"},
        {SqlServer, u"[", u"]", "[a]; DROP TABLE t --", "[[a]]; DROP TABLE t --]"},
        {SqlServer, u"[", u"]", "[a", "[[a]"},
        {MySql, u"`", u"", "`a` `b`", "```a`` ``b```"},
        {MySql, u"`", u"", "`a`.#b", "```a``.#b`"},
        {SqlServer, u"[", u"]", "[tempdb].dbo.#t", "[tempdb].dbo.#t"},
        {Unknown, u"\"", u"", R"("a".b#$x$)", R"("""a"".b#$x$")"},
        {Oracle, u"\"", u"\"", "scott.emp$2", "scott.emp$2"},
        {Oracle, u"\"", u"\"", "scott.\"a b\"", "scott.\"a b\""},
        {Oracle, u"\"", u"\"", "a b", "\"a b\""},
        {Oracle, u"\"", u"\"", "n°", "\"n°\""},
        {Oracle, u"\"", u"\"", "_a", "\"_a\""},
        {Oracle, u"\"", u"\"", "Group", "\"Group\""},
        {Oracle, u"\"", u"\"", "a,(b)", "\"a,(b)\""},
        {Oracle, u"\"", u"\"", "[a;b]", "\"[a;b]\""},
        {Unknown, u"", u"", "_a", "_a"},
        {Unknown, u"", u"", "a;b\"", "\"a;b\"\"\""},
    };
    for (const auto& [kind, prefix, suffix, name, quoted] : cases) {
        ScriptedConnection& connection = Connect(kind);
        connection.SetQuoteChars(prefix, suffix);
        EXPECT_EQ(Narrow(connection.QuoteIdentifier(Widen(name), errors)), quoted);
    }
}

TEST_F(Dialects, ColumnTypes) {
    // Precision is integer digits plus scale, so 10 and 2 give NUMERIC(12,2). MySQL allows at most
    // 64 digits with 30 decimals, which caps 40 and 35. Access text is a VARCHAR up to 255
    // characters and TEXT beyond.
    const struct {
        DatabaseKind kind;
        Ref<CItemDescription> item;
        std::string name;
    } cases[] = {
        {Unknown, Item(ItemType::Decimal, 16, 10, 2), "NUMERIC(12,2)"},
        {MySql, Item(ItemType::Decimal, 16, 40, 35), "NUMERIC(64,30)"},
        {Access, Item(ItemType::Text, 255), "VARCHAR(255)"},
        {Access, Item(ItemType::Text, 256), "TEXT"},
        {Unknown, Item(ItemType::Text, 256), "VARCHAR(256)"},
        {Unknown, Item(ItemType::Currency, 10), "NUMERIC(24,6)"},
        {Unknown, Item(ItemType::Time, 10), "TIME(3)"},
        {Unknown, Item(ItemType::Time, 5), "TIME(0)"},
        {Unknown, Item(ItemType::BinaryMemo, 8), "none"},
    };
    for (const auto& [kind, item, expected] : cases) {
        // The name is preset because a type that cannot be formatted must return false and leave
        // the caller's text as it was.
        CWideString name = u"none";
        EXPECT_EQ(Connect(kind).bFormatColumnType(*item, name), expected != "none");
        EXPECT_EQ(Narrow(name), expected);
    }
}

TEST_F(Dialects, TheServersVersionChoosesAmongForms) {
    ScriptedConnection& mysql = Connect(MySql);
    EXPECT_EQ(Narrow(mysql.GetVarcharLimit().longTypeName), "LONGBLOB");
    // The third number is the build; the fourth number and the suffix must not disturb it.
    mysql.SetServerInfo(u"10.11.4.2-log");
    EXPECT_EQ(mysql.GetServerVersion().buildNumber, 4);
    EXPECT_EQ(Narrow(mysql.GetNVarcharLimit().longTypeName), "LONGTEXT CHARACTER SET ucs2");

    ScriptedConnection& oracle = Connect(Oracle);
    oracle.SetServerInfo(u"9");
    // With version 9 known, the milliseconds come from a cast to TIMESTAMP; without a version the
    // same column gets a fixed '000' instead, as the next test shows.
    EXPECT_EQ(Narrow(oracle.DigitTextExpression(u"C", *Item(ItemType::Time, 10))),
              "TO_CHAR( CAST(C AS TIMESTAMP),'HH24MISSFF3')");
    EXPECT_EQ(Narrow(oracle.DigitTextExpression(u"C", *Item(ItemType::DateTime, 8))),
              "TO_CHAR( CAST(C AS TIMESTAMP),'YYYYMMDDHH24MISSFF3')");
}

TEST_F(Dialects, ColumnsAsDigits) {
    const auto date = Item(ItemType::Date, 9);
    const auto both = Item(ItemType::DateTime, 8);
    // Takes the number of digits and adds the one by which the size exceeds it.
    const auto Time = [](int32_t digits) { return Item(ItemType::Time, digits + 1); };
    // A column that is no date or time, or a time of fewer than four digits, is used as it is.
    // Otherwise the nearest format is cut or padded to the length: five digits are cut from
    // HH24MISS, and Access adds '00' to six digits to reach eight. Sybase removes colons by
    // position, the second at 5 because the first is already gone, and adds 1000 to the
    // milliseconds to keep leading zeros: 7 becomes 1007, then 007. For Db2 the time starts at
    // position 9, behind the eight digits of the date.
    const struct {
        DatabaseKind kind;
        Ref<CItemDescription> item;
        std::string expression;
    } cases[] = {
        {Oracle, Item(ItemType::Int32, 4), "C"},
        {Oracle, Time(3), "C"},
        {Oracle, date, "TO_CHAR(C,'YYYYMMDD')"},
        {Oracle, Time(4), "TO_CHAR(C,'HH24MI')"},
        {Oracle, Time(5), "SUBSTR(TO_CHAR(C,'HH24MISS'), 1, 5)"},
        {Oracle, Time(9), "(TO_CHAR(C,'HH24MISS')||'000')"},
        {QfSql, both, "(TO_CHAR(C,'YYYYMMDDHH24MISS')||'000')"},
        {SqlServer, date, "REPLACE(CONVERT(varchar(10),C,20),'-','')"},
        {SqlServer, Time(4), "SUBSTRING(REPLACE(CONVERT(varchar(8),C,108),':',''), 1, 4)"},
        {SqlServer, Time(8), "SUBSTRING(REPLACE(REPLACE(CONVERT(varchar(12),C,114),':',''),'.',''), 1, 8)"},
        {SqlServer, both,
         "REPLACE(REPLACE(REPLACE(REPLACE(CONVERT(varchar(23),C,121),'-',''),' ',''),':',''),'.','')"},
        {Access, date, "FORMAT(C,'YYYYMMdd')"},
        {Access, Time(5), "SUBSTRING(FORMAT(C,'HHmmss'), 1, 5)"},
        {Access, Time(8), "(FORMAT(C,'HHmmss') + '00')"},
        {Access, both, "(FORMAT(C,'YYYYMMddHHmmss') + '000')"},
        {Sybase, Time(4), "STUFF(CONVERT(VARCHAR(5),C,108), 3, 1, NULL)"},
        {Sybase, both,
         "(CONVERT(VARCHAR(8),C,112)+STUFF(STUFF(CONVERT(VARCHAR(8),C,108), 3, 1, NULL), 5, 1, NULL)"
         "+SUBSTRING(CONVERT(CHAR(4), 1000+DATEPART(ms,C)),2,4))"},
        {MySql, Time(6), "TIME_FORMAT(C,'%H%i%S')"},
        {MySql, Time(9), "SUBSTR(TIME_FORMAT(C,'%H%i%S%f'), 1, 9)"},
        {MySql, both, "SUBSTR(DATE_FORMAT(C,'%Y%m%d%H%i%S%f'), 1, 17)"},
        {PostgreSql, Time(7), "SUBSTR(TO_CHAR(C,'HH24MISSMS'), 1, 7)"},
        {Db2, date, "REPLACE(CHAR(DATE(C)), '-', '')"},
        {Db2, Time(9), "SUBSTR(REPLACE(REPLACE(CHAR(TIMESTAMP_ISO(C)), '-', ''), '.', ''),9,9)"},
        {Kind8, both, "TO_CHAR(C,'YYYYMMDDHH24MISSMLS')"},
        {Informix, Time(8), "SUBSTR(TO_CHAR(C,'%H%M%S%F2'), 1, 8)"},
        {Informix, both, "TO_CHAR(C,'%Y%m%d%H%M%S%F3')"},
        {Sqlite, date, "strftime('%Y%m%d',C)"},
        {Sqlite, Time(9), "REPLACE(strftime('%H%M%f',C),'.','')"},
    };
    for (const auto& [kind, item, expression] : cases)
        EXPECT_EQ(Narrow(Connect(kind).DigitTextExpression(u"C", *item)), expression);
}

// SQL Server works out a computed column that it does not store on each read, so such a column is not where
// a check of the source can look.
TEST_F(Dialects, OnlySqlServerTakesAComputedColumnThatItDoesNotStoreOutOfTheSourceCheck) {
    const auto plain = Item(ItemType::Int32, 4);
    const auto computed = Item(ItemType::Int32, 4);
    // The second argument tells whether the server stores the computed value.
    computed->SetExpression(u"n + 1", false);
    const auto stored = Item(ItemType::Int32, 4);
    stored->SetExpression(u"n + 1", true);
    for (const DatabaseKind kind : {SqlServer, Sybase, Unknown, Oracle, MySql, Sqlite}) {
        const ScriptedConnection& connection = Connect(kind);
        EXPECT_TRUE(connection.bCheckSourceForKind(*plain));
        EXPECT_TRUE(connection.bCheckSourceForKind(*stored));
        EXPECT_EQ(connection.bCheckSourceForKind(*computed), kind != SqlServer) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace ov::test
