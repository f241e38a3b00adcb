/*
 * Builds statements from short texts with placeholders and compares the SQL that comes out for
 * different kinds of database. Make adds the text piece by piece and hangs each value in at its
 * placeholder; Final then asks for the text and names the classes of value that may stand in it as
 * literals. BindingStatement turns a value outside those classes into a marker, and markers in
 * turn decide what GetParameters holds. A statement that yields no text gives its failure as a
 * string, so errors are compared like results.
 */
#include "framework/description/query_description.h"
#include "framework/record/typed_value_buffer.h"
#include "sql/statement/set_command.h"
#include "testbed/sqlmodule/sql_module.h"
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using enum DatabaseKind;
using testing::HasSubstr;

// Binds every value that is not asked for as a literal.
struct BindingStatement final : CSqlStatement {
    using CSqlStatement::CSqlStatement;

    // The blank after the question mark belongs to the marker, which is why expected texts show
    // two blanks in "a=?  AND".
    bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses classes, CErrorContext* errors) override {
        if (bValueFitsTypeClasses(reference.GetValue(), classes))
            return CSqlStatement::bWriteValueLiteral(reference, classes, errors);
        AppendMarker(u"? ", reference);
        return true;
    }
};

class Statement : public ScriptedDatabaseTest {
protected:
    // Each '@' of the text stands for the next value, and each '~' for the next value as a pattern.
    Ref<CSqlStatement> Make(CConnectionBase& connection, std::string_view text,
                            std::deque<Value> values = {}) {
        // The text must not hold more placeholders than there are values, because front() is
        // called without a look at whether one is left.
        const auto statement = MakeRef<BindingStatement>(connection);
        for (const char16_t character : Widen(text)) {
            if (character != u'@' && character != u'~') {
                // Text goes in one character at a time, so no appended piece holds a whole keyword
                // such as LIMIT.
                statement->AppendText(Concat(character));
                continue;
            }
            const auto buffer = pNewValueBufferHolding(connection, nullptr, *values.front().Typed(), errors);
            statement->AddValueRefAtEnd(*buffer,
                                        character == u'~' ? ValueRefFlag::LikePattern : ValueRefFlags());
            values.pop_front();
        }
        return statement;
    }

    // By default every class may be a literal; pass {} to see the markers.
    std::string Final(const Ref<CSqlStatement>& statement, TypeClasses classes = kAllTypeClasses) {
        const char16_t* const text = statement->pszGetFinalText(classes, errors);
        return text ? Narrow(text) : Failure();
    }
};

TEST_F(Statement, ValuesNeverFuseWithTheTextAroundThem) {
    CConnectionBase& server = Connect(SqlServer);
    // A blank is put in only where two parts would run together. Without it "a-" and -1 would give
    // "a--1", and "--" starts a comment in SQL.
    EXPECT_EQ(Final(Make(server, "@+@", {1, 2})), "1 +2");
    EXPECT_EQ(Final(Make(server, "a-@ AND b", {-1})), "a- -1 AND b");
    EXPECT_EQ(Final(Make(server, "WHEN@THEN@@", {"a", nullptr, 1})), "WHEN N'a' THEN NULL 1");
    // The statement's own LIMIT becomes TOP 1, while the same word inside the value stays as it
    // is.
    EXPECT_EQ(Final(Make(server, "SELECT @ LIMIT @", {" LIMIT 2", 1})), "SELECT TOP 1 N' LIMIT 2'");
    EXPECT_EQ(Final(Make(server, "a=@", {Value::Binary("\xFF")})), "error 43");
}

TEST_F(Statement, OnlyValuesWithAMarkerAreParameters) {
    const auto statement = Make(Connect(), "a=@ AND b LIKE ~ AND c=@ AND d=@", {1, "x%", "y", ""});
    // The pattern is written out even when no class is allowed, so only three of the four values
    // become parameters.
    EXPECT_EQ(Final(statement, {}), "a=?  AND b LIKE 'x%' AND c=?  AND d=? ");
    EXPECT_EQ(statement->GetParameters().size(), 3U);
    // The same statement is asked again with integers allowed. The parameters are those of the
    // latest text, not a sum of both.
    EXPECT_EQ(Final(statement, TypeClass::Integer), "a=1 AND b LIKE 'x%' AND c=?  AND d=''");
    ASSERT_EQ(statement->GetParameters().size(), 1U);
    // pGetValueRef counts from 0 over all values, literals and patterns included, so 2 is "y".
    EXPECT_EQ(statement->GetParameters()[0], statement->pGetValueRef(2));
    EXPECT_THAT(Narrow(statement->Describe()), HasSubstr(" = <x%>\r\n"));
}

TEST_F(Statement, AConditionCanBeAppendedTwiceAndUndone) {
    CConnectionBase& connection = Connect();
    const auto condition = Make(connection, "a=@", {1});
    const auto statement = Make(connection, "WHERE ");
    statement->AppendStatement(*condition);
    // Taken before " OR ", so that the cut below removes the joining word and the second condition
    // along with its value.
    const size_t length = statement->nGetTextLength();
    statement->AppendText(u" OR ");
    statement->AppendStatement(*condition);
    EXPECT_EQ(Final(statement), "WHERE a=1 OR a=1");
    statement->TruncateText(length, 1);
    EXPECT_EQ(Final(statement), "WHERE a=1");
    EXPECT_EQ(Final(condition), "a=1");
}

// A backslash before a letter counts as itself and is doubled: a\b gives a\\b. Both '' and \'
// stand for one quote, and with no backslash left there is no ESCAPE clause. A clause that the
// text already has is not added again.
TEST_F(Statement, LikePatterns) {
    const struct {
        DatabaseKind kind;
        std::string_view pattern, expected, text = "~";
    } cases[] = {
        {Unknown, "a%", "'a%'"},
        {Unknown, R"(a\%)", R"('a\%' ESCAPE '\')"},
        {Unknown, R"(a\b\\c\)", R"('a\\b\\c\\' ESCAPE '\')"},
        {Unknown, R"(a''b\'c)", "'a''b''c'"},
        {Unknown, R"(a\%)", R"('a\%' escape '\')", R"(~ escape '\')"},
        {MySql, R"(a\%)", R"('a\\%')"},
        {PostgreSql, R"(a\%)", R"('a\%' ESCAPE '\')"},
        {QfSql, R"(a\%)", R"('a\%' ESCAPE '\\')"},
        {SqlServer, R"([a]\_)", R"(N'[[]a]\_' ESCAPE '\')"},
        {Access, R"(%\%\_\\)", R"('%<*>[_]\' OR b)", R"(~ ESCAPE '\' OR b)"},
    };
    for (const auto& [kind, pattern, expected, text] : cases) {
        ScriptedConnection& connection = Connect(kind);
        // For Access an escaped % comes out as <*>, made from these literals, and an escaped _ as
        // [_]. The text's own ESCAPE clause goes away, but what follows it stays.
        connection.SetLikeLiterals({u"*", u"", u"<", u">", u"", u""});
        EXPECT_EQ(Final(Make(connection, text, {pattern})), expected);
    }

    // With this version the backslash in the ESCAPE clause is doubled; the PostgreSql case above,
    // which sets no version, keeps it single.
    ScriptedConnection& older = Connect(PostgreSql);
    older.SetServerInfo(u"8.4.22");
    EXPECT_EQ(Final(Make(older, "~", {R"(a\%)"})), R"('a\%' ESCAPE '\\')");
}

// FETCH FIRST exists from Oracle 12 on, so 11.2 needs an outer select with ROWNUM. An empty
// version is treated as a new server. LIMIT and TOP must end in the same text.
TEST_F(Statement, OracleLimitsRowsByFetchOrByRowNumberWhereItIsOlder) {
    const std::pair<TextView, std::string_view> servers[] = {
        {u"", "SELECT a FROM t FETCH FIRST 2 ROWS ONLY"},
        {u"12.1.0.2.0", "SELECT a FROM t FETCH FIRST 2 ROWS ONLY"},
        {u"11.2.0.4.0", "SELECT * FROM (SELECT a FROM t) WHERE ROWNUM <= 2"},
    };
    for (const auto& [server, expected] : servers) {
        ScriptedConnection& oracle = Connect(Oracle);
        oracle.SetServerInfo(server);
        EXPECT_EQ(Final(Make(oracle, "SELECT a FROM t LIMIT 2")), expected);
        EXPECT_EQ(Final(Make(oracle, "SELECT TOP 2 a FROM t")), expected);
    }
}

TEST_F(Statement, AnEscapedTextMatchesItself) {
    CConnectionBase& connection = Connect();
    // A pattern reads '' as one quote, so escaping has to keep two quotes two: they reach the
    // literal as four. The % and _ each gain a backslash, and the backslash itself is doubled.
    const std::string pattern = Narrow(Make(connection, "")->EscapeLikeText(uR"(5%_''\')"));
    EXPECT_EQ(Final(Make(connection, "~", {pattern})), R"('5\%\_''''\\''' ESCAPE '\')");
}

TEST_F(Statement, TheEscapeCharacterIsEscapedToo) {
    const auto statement = Make(Connect(), "~", {"a'%"});
    // The quote now escapes the %, and as part of a literal it is doubled as well, hence '''' for
    // a single character.
    statement->pGetValueRef(0)->SetEscapeCharacter(u'\'');
    EXPECT_EQ(Final(statement), "'a''%' ESCAPE ''''");
}

// ORDER BY is found in any case and across a line break, but not inside a literal or parentheses.
// It stays where OFFSET depends on it and in a DELETE. LIMIT is not turned into TOP here, though
// the server is SQL Server.
TEST_F(Statement, AnUnparsedSelectLosesOnlyItsOwnOrder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"SELECT a FROM t Order\nBy a", "SELECT a FROM t "},
        {"SELECT ' ORDER BY ' FROM (SELECT a FROM t ORDER BY a); ",
         "SELECT ' ORDER BY ' FROM (SELECT a FROM t ORDER BY a)"},
        {"SELECT a FROM t ORDER BY a OFFSET 2 ROWS", "SELECT a FROM t ORDER BY a OFFSET 2 ROWS"},
        {"DELETE FROM t ORDER BY a", "DELETE FROM t ORDER BY a"},
        {"SELECT a FROM t LIMIT 1", "SELECT a FROM t LIMIT 1"},
    };
    for (const auto& [sql, expected] : cases) {
        const Ref<ISqlModule> query = testbed::UnparsedStatement(sql);
        const auto statement = Make(Connect(SqlServer), "");
        ASSERT_TRUE(
            statement->bBuildFromQuery(*MakeRef<CQueryDescription>(*query), {.passThrough = true}, errors));
        EXPECT_EQ(Final(statement), expected);
    }
}

// Blanks around the command, a closing semicolon and lower case are accepted. A blank on one side
// of the equals sign passes, but blanks on both sides do not.
TEST(SetCommand, HasOneNameAndAtMostOneValue) {
    for (const TextView sql : {u" set NAMES utf8 ;", u"SET x=1", u"SET x =1"})
        EXPECT_TRUE(bIsSingleSetCommand(sql)) << Narrow(sql);
    for (const TextView sql : {u"", u"SET x = 1", u"SET x=1, y=2", u"SELECT 1"})
        EXPECT_FALSE(bIsSingleSetCommand(sql)) << Narrow(sql);
}

}  // namespace
}  // namespace ov::test
