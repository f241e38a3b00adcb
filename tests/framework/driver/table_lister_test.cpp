/*
 * Checks the SQL that lists tables, views, synonyms and procedures from Oracle's dictionary, and
 * the text lines made from such a list. Query builds a statement and shortens its schema lists, so
 * the expected texts show just what the options change.
 */
#include "framework/driver/table_lister.h"

#include <gmock/gmock.h>

#include "testbed/values/script_value.h"

namespace ov {
namespace {

using enum TableListOption;

// With the long list of Oracle's own schemas cut short.
std::string Query(TableListOptions options, TextView owner = {}) {
    std::string sql = testbed::Narrow(BuildOracleTableQuery(options, owner));
    // The 6 is the length of 'XDB') with its quotes, so the closing parenthesis goes too. The
    // replacement does not contain the text searched for, which lets the loop end.
    for (size_t start = 0; (start = sql.find("('AURORA$ORB")) != std::string::npos;)
        sql.replace(start, sql.find("'XDB')", start) + 6 - start, "(...)");
    return sql;
}

TEST(TableLister, TheOptionsChooseWhatOraclesDictionaryIsAsked) {
    const std::string tables = "SELECT OWNER,TABLE_NAME,'TABLE' AS TYPE FROM SYS.ALL_TABLES";
    EXPECT_EQ(Query({}), tables + " WHERE OWNER NOT IN (...)");
    EXPECT_EQ(Query(SystemTables), tables + " WHERE OWNER IN (...)");
    EXPECT_EQ(Query({UserTables, SystemTables, Sorted}), tables + " ORDER BY OWNER,TABLE_NAME,TYPE");
    // A given owner takes the place of the schema list; it is put in upper case and its quote is
    // doubled.
    EXPECT_EQ(Query(UserTables, u"o'brien"), tables + " WHERE OWNER='O''BRIEN'");
    // Sorting alone selects no kind of object, so there is no statement, whereas no options at all
    // means user tables.
    EXPECT_EQ(Query(Sorted), "");
    EXPECT_EQ(
        Query({Views, Procedures}),
        "SELECT OWNER,VIEW_NAME AS TABLE_NAME,'VIEW' AS TYPE FROM SYS.ALL_VIEWS WHERE OWNER NOT IN (...)"
        " UNION SELECT OWNER, SYNONYM_NAME AS TABLE_NAME,'SYNONYM' AS TYPE FROM SYS.ALL_SYNONYMS"
        " WHERE TABLE_OWNER IS NULL OR TABLE_OWNER NOT IN (...)"
        " UNION SELECT OWNER,NAME AS TABLE_NAME, TYPE FROM SYS.ALL_SOURCE"
        " WHERE TYPE IN ('PROCEDURE','FUNCTION') GROUP BY OWNER,NAME,TYPE");
}

TEST(TableLister, ALineNamesTheOwnerUnlessItIsPublic) {
    CWideStringBuilder list;
    AppendTableListLine(list, u"SCOTT", u"EMP", u"TABLE", {});
    AppendTableListLine(list, u"Public", u"DUAL", u"SYNONYM", Extended);
    AppendTableListLine(list, {}, u"V1", u"VIEW", Extended);
    // Lines are parted by a line break with none after the last. The extended form keeps its tabs
    // even where a field such as the owner is empty.
    EXPECT_EQ(list.View(), u"SCOTT.EMP\r\nDUAL\t\tPublic\tSYNONYM\r\nV1\t\t\tVIEW");
}

}  // namespace
}  // namespace ov
