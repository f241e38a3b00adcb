// The SQL that reading writes.
#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

// Compares the exact SQL text that each step sends. The numbers after ORDER BY are positions in
// the select list: 1 is id, 2 is a and 3 is u.
class Statements : public testing::Test, protected Workplace {
protected:
    Statements() : Workplace(kPlainProvider) {
        database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER NOT NULL, u INTEGER UNIQUE)");
        // Records 1 and 2 tie on a, so that order needs the id to be total, and u holds NULL twice
        // although it is unique.
        database.Execute("INSERT INTO t VALUES (1, 5, NULL), (2, 5, 8), (3, 4, NULL)");
    }

    static Ref<ITableDescription> Declare(KeyFlags keyOfA = KeyFlag::Duplicates) {
        return DeclareTable(
            "t", {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                  {.name = "a", .type = ItemType::Int32, .key = keyOfA, .nullable = false},
                  {"u", ItemType::Int32, 0, KeyFlag::Unique}});
    }

    // Each statement of a step on a line, without the blank that follows every marker.
    template <class Step>
    static std::string SqlOf(const Step& step) {
        // The log is made right before the step, so statements from the preparation stay out of
        // the result.
        const CCallLog log;
        step();
        std::string lines;
        for (std::string sql : log.GetStatements()) {
            // Line breaks within a statement go first, so that a line break in the result can only
            // separate two statements.
            std::erase(sql, '\r');
            std::ranges::replace(sql, '\n', ' ');
            // In "u=?  ORDER" the marker is found at 2 and the blank at 3 is erased. The search
            // resumes at 3, past the question mark, so the second blank survives.
            for (size_t marker = 0; (marker = sql.find("? ", marker)) != sql.npos;)
                sql.erase(++marker, 1);
            lines += (lines.empty() ? "" : "\n") + sql;
        }
        return lines;
    }
};

TEST_F(Statements, TheOrderIsCompletedUntilItIsTotal) {
    DataFile file(session, Declare());
    EXPECT_EQ(SqlOf([&] { file.First("id"); }), "SELECT id,a,u FROM t ORDER BY 1");
    // The last record is fetched as the first of the reversed order, so the completing id must be
    // reversed too.
    EXPECT_EQ(SqlOf([&] { file.Last("a"); }), "SELECT id,a,u FROM t ORDER BY 2 DESC,1 DESC");
    // A unique key may repeat NULL, unless the condition leaves that out.
    EXPECT_EQ(SqlOf([&] { file.First("u"); }), "SELECT id,a,u FROM t ORDER BY 3,1");
    EXPECT_EQ(SqlOf([&] { file.Seek("u", 8); }), "SELECT id,a,u FROM t WHERE u=? ORDER BY 3");

    // A single pass does without the completing id, which leaves the order of records 1 and 2 to
    // the database.
    file.SetReadOptions(ReadOption::SinglePass);
    EXPECT_EQ(SqlOf([&] { file.First("a"); }), "SELECT id,a,u FROM t ORDER BY 2");
}

TEST_F(Statements, WhereIsWrittenOnceAndOnlyBeforeACondition) {
    DataFile file(session, Declare());
    // Bounds at both ends of the integer range exclude nothing, so they add no condition, yet the
    // filter still sets the order.
    file.Filter("a", {INT32_MIN}, {INT32_MAX});
    EXPECT_EQ(SqlOf([&] { file.First(); }), "SELECT id,a,u FROM t ORDER BY 2,1");
    EXPECT_EQ(SqlOf([&] { file.CountFiltered(); }), "SELECT COUNT(*) AS OVDOLVERIN_NBENR FROM t");
    EXPECT_EQ(SqlOf([&] { file.Reread(); }), "SELECT id,a,u FROM t WHERE id=?");

    file.Filter("a", {5}, {});
    // Next resumes after the current record: a higher a, or the same a with a higher id. The
    // parentheses keep the OR from escaping the filter's own condition.
    EXPECT_EQ(SqlOf([&] { file.Next(); }),
              "SELECT id,a,u FROM t WHERE a>=? AND (a>? OR a=? AND id>?) ORDER BY 2,1");
    EXPECT_EQ(SqlOf([&] { file.CountFiltered(); }), "SELECT COUNT(*) AS OVDOLVERIN_NBENR FROM t WHERE a>=?");
}

TEST_F(Statements, ASearchSelectsTheEqualRowsAndOnlyThenThoseBeyond) {
    DataFile file(session, Declare());
    EXPECT_EQ(SqlOf([&] { file.Seek("a", 4); }), "SELECT id,a,u FROM t WHERE a=? ORDER BY 2,1");
    // Record 3 was the one row with 4, so going on needs a second statement; it brings both rows
    // with 5, and the next step finds its record already fetched.
    EXPECT_EQ(SqlOf([&] { file.Next(); }), "SELECT id,a,u FROM t WHERE a>? ORDER BY 2,1");
    EXPECT_EQ(SqlOf([&] { file.Next(); }), "");
}

TEST_F(Statements, ASimpleKeyMarkedDescendingIsSelectedSoAndReadFromItsHighestValue) {
    DataFile file(session, Declare({KeyFlag::Duplicates, KeyFlag::Descending}));
    // Descending applies to a alone; ties still go up by id, which puts record 1 first. Last()
    // turns both directions round and gets 3.
    EXPECT_EQ(SqlOf([&] { file.First("a"); }), "SELECT id,a,u FROM t ORDER BY 2 DESC,1");
    EXPECT_EQ(file.Get("id").Text(), "1");
    EXPECT_EQ(SqlOf([&] { file.Last(); }), "SELECT id,a,u FROM t ORDER BY 2,1 DESC");
    EXPECT_EQ(file.Get("id").Text(), "3");
    EXPECT_EQ(SqlOf([&] { file.Seek("a", 5); }), "SELECT id,a,u FROM t WHERE a=? ORDER BY 2 DESC,1");
    EXPECT_EQ(SqlOf([&] { file.Next(); }), "");
    // Beyond a value in descending order lie the lower ones, and NULL as well, which sorts below
    // them.
    EXPECT_EQ(SqlOf([&] { file.Next(); }), "SELECT id,a,u FROM t WHERE (a<? OR a IS NULL) ORDER BY 2 DESC,1");
    EXPECT_EQ(file.Get("id").Text(), "3");

    file.SetReadOptions(ReadOption::ForwardOnly);
    EXPECT_TRUE(file.First() && file.Next() && file.Next());
    EXPECT_EQ(file.Get("id").Text(), "3");

    // The bounds follow the key's direction, the higher one first: from 9 down to 5 lie records 1
    // and 2.
    file.Filter("a", {9}, {5});
    EXPECT_EQ(file.CountFiltered(), 2);
}

TEST_F(Statements, DistinctIsOnlyForRecordsThatNoKeyTellsApart) {
    DataFile keyed(session, Declare());
    keyed.SetReadOptions(ReadOption::Distinct);
    // The primary key already makes the rows distinct, so the option leaves no trace in the
    // statement.
    EXPECT_EQ(SqlOf([&] { keyed.First("id"); }), "SELECT id,a,u FROM t ORDER BY 1");

    database.Execute("CREATE VIEW v AS SELECT a FROM t");
    DataFile values(session, "v");
    values.SetReadOptions(ReadOption::Distinct);
    // The view has no key and yields 5, 5 and 4; DISTINCT leaves two rows, so the second Next()
    // finds none.
    EXPECT_EQ(SqlOf([&] { values.First("a"); }), "SELECT DISTINCT a FROM v ORDER BY 1");
    EXPECT_TRUE(values.Next());
    EXPECT_FALSE(values.Next());
}

TEST_F(Statements, TheRecordLockSettingFollowsTheTablesName) {
    ConnectionSettings settings = Settings();
    settings.name = "locking";
    // The text after the equals sign is copied behind the table's name, so it must be valid there;
    // NOT INDEXED is a clause that SQLite accepts in that place.
    settings.extendedInfo = "OV RECORD LOCK=NOT INDEXED";
    Session locking(host.Driver(), settings);
    DataFile file(locking, Declare());
    EXPECT_EQ(SqlOf([&] { file.Seek("id", 1); }), "SELECT id,a,u FROM t NOT INDEXED WHERE id=? ORDER BY 1");
    EXPECT_EQ(SqlOf([&] { file.Count(); }), "SELECT COUNT(*) AS OVDOLVERIN_NBENR FROM t NOT INDEXED");
}

}  // namespace
}  // namespace ov::test
