/*
 * Checks the rewriting of row limits between the forms that servers understand: TOP, LIMIT, FETCH
 * FIRST and ROWNUM. Each rewriter takes the SQL and a lexicon with the quote characters, and gives
 * nothing when the statement is to stay as it is. Where a RowLimit is passed along, it applies
 * only to a statement that has no limit of its own. Words inside strings, quoted names, comments
 * and subqueries must not be taken for a limit.
 */
#include "sql/connection/row_limit.h"

#include <gmock/gmock.h>

#include "testbed/values/script_value.h"

namespace ov {
namespace {

using testbed::Narrow;
using testbed::Widen;

constexpr SqlLexicon kBrackets{{u"[", u"]"}};
constexpr SqlLexicon kMySql{{u"`", u"`"}, true, true};
constexpr std::string_view kSame = "(unchanged)";

// Turns the absent result into a fixed text, so that the tables can hold both outcomes as strings.
std::string Shown(const std::optional<CWideString>& rewritten) {
    return rewritten ? Narrow(*rewritten) : std::string(kSame);
}

TEST(RowLimit, OnlyAFinalOutermostLimitBecomesTop) {
    // TOP cannot skip rows, so a limit with an offset is left alone. After a UNION the limit
    // covers the whole result, while TOP would bind to the first SELECT only. The unclosed bracket
    // runs to the end of the text and hides the LIMIT in it. A backslash is an ordinary character
    // here, so '\' is a complete string.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"SELECT a FROM t LIMIT 10", "SELECT TOP 10 a FROM t"},
        {"select distinct a from t where (b) limit 10, 0;", "select distinct TOP 10 a from t where (b)"},
        {R"(SELECT a FROM t WHERE a LIKE 'x' ESCAPE '\' LIMIT 1)",
         R"(SELECT TOP 1 a FROM t WHERE a LIKE 'x' ESCAPE '\')"},
        {"SELECT a FROM t LIMIT 10, 5", kSame},
        {"SELECT a FROM t LIMIT 10 OFFSET 5", kSame},
        {"SELECT a FROM t LIMIT ?", kSame},
        {"SELECT a FROM (SELECT a FROM t LIMIT 1)", kSame},
        {"SELECT a FROM t UNION SELECT a FROM u LIMIT 1", kSame},
        {"SELECT limit FROM t WHERE a = ' LIMIT 1'", kSame},
        {"SELECT a AS [x LIMIT 1", kSame},
        {"SELECT a FROM t -- LIMIT 1", kSame},
        {"DELETE FROM t LIMIT 1", kSame},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(Shown(RewriteLimitAsTop(Widen(sql), kBrackets)), expected) << sql;
}

TEST(RowLimit, TopBecomesLimit) {
    // The first case passes a limit of 9 and 9, which is ignored because the statement has TOP 5.
    // The new LIMIT goes before FOR UPDATE or a final comment, with a space added where `t`FOR or
    // t# leaves none. The apostrophe in the # comment must not open a string, and a--1 is
    // arithmetic in MySQL. Where a LIMIT is already there, it stays and TOP is dropped. TOP with
    // PERCENT has no LIMIT form.
    const struct {
        std::string_view sql, expected;
        // The first number is the row count and the second the rows to skip: {3, 6} becomes LIMIT
        // 6, 3.
        ov::RowLimit otherwise = {};
    } cases[] = {
        {"SELECT TOP 5 a FROM t", "SELECT a FROM t LIMIT 5", {9, 9}},
        {"SELECT TOP 0 a FROM t", "SELECT a FROM t LIMIT 0"},
        {"SELECT DISTINCT TOP 5 a FROM t FOR UPDATE;", "SELECT DISTINCT a FROM t LIMIT 5 FOR UPDATE;"},
        {R"(SELECT TOP 5 '\'' FROM t -- why)", R"(SELECT '\'' FROM t LIMIT 5 -- why)"},
        {"SELECT TOP 5 a--1 FROM t# it's why", "SELECT a--1 FROM t LIMIT 5 # it's why"},
        {"SELECT TOP 5 a FROM `t`FOR UPDATE", "SELECT a FROM `t` LIMIT 5 FOR UPDATE"},
        {"SELECT TOP 5 a FROM t LIMIT 0", "SELECT a FROM t LIMIT 0"},
        {"SELECT TOP 5 PERCENT a FROM t", kSame},
        {"SELECT top FROM t", kSame},
        {"SELECT a FROM t", "SELECT a FROM t LIMIT 3", {3, 0}},
        {"SELECT a FROM t", "SELECT a FROM t LIMIT 6, 3", {3, 6}},
        {"SELECT a FROM t LIMIT 0", kSame, {3, 0}},
    };
    for (const auto& [sql, expected, otherwise] : cases)
        EXPECT_EQ(Shown(RewriteTopAsLimit(Widen(sql), kMySql, otherwise)), expected) << sql;
}

TEST(RowLimit, LimitAndTopBecomeAFetchOrARowNumber) {
    constexpr SqlLexicon kOracle{{u"\"", u"\""}};
    constexpr FetchForm kFetch = FetchForm::FetchFirst;
    constexpr FetchForm kRowNumber = FetchForm::RowNumber;
    // FETCH follows the whole statement, so a LIMIT after a UNION can be rewritten, but a TOP in
    // its first SELECT cannot. Oracle numbers rows before it sorts them, so the query has to be
    // wrapped for ROWNUM <= 10 to count sorted rows. That condition cannot skip rows either, which
    // leaves {3, 6} unchanged.
    const struct {
        FetchForm form;
        std::string_view sql, expected;
        ov::RowLimit otherwise = {};
    } cases[] = {
        {kFetch, "SELECT a FROM t ORDER BY a LIMIT 10",
         "SELECT a FROM t ORDER BY a FETCH FIRST 10 ROWS ONLY"},
        {kFetch, "select a from t limit 10, 0;", "select a from t FETCH FIRST 10 ROWS ONLY"},
        {kFetch, "SELECT DISTINCT TOP 5 a FROM t FOR UPDATE",
         "SELECT DISTINCT a FROM t FETCH FIRST 5 ROWS ONLY FOR UPDATE"},
        {kFetch, "SELECT a FROM t UNION SELECT a FROM u LIMIT 1",
         "SELECT a FROM t UNION SELECT a FROM u FETCH FIRST 1 ROWS ONLY"},
        {kFetch, "SELECT a FROM t", "SELECT a FROM t FETCH FIRST 3 ROWS ONLY", {3, 0}},
        {kFetch,
         "SELECT a FROM t -- why",
         "SELECT a FROM t OFFSET 6 ROWS FETCH NEXT 3 ROWS ONLY -- why",
         {3, 6}},
        {kFetch, "SELECT TOP 1 a FROM t UNION SELECT a FROM u", kSame},
        {kFetch, "SELECT TOP 5 a FROM t LIMIT 2", kSame},
        {kFetch, "SELECT a FROM t LIMIT 10 OFFSET 5", kSame},
        {kFetch, "SELECT a FROM (SELECT a FROM t LIMIT 1)", kSame},
        {kFetch, "SELECT \"limit\" FROM t WHERE a = ' LIMIT 1'", kSame},
        {kFetch, "DELETE FROM t LIMIT 1", kSame},
        {kFetch, "SELECT a FROM t", kSame},
        {kRowNumber, "SELECT a FROM t ORDER BY a LIMIT 10",
         "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE ROWNUM <= 10"},
        {kRowNumber, "SELECT TOP 5 a FROM t", "SELECT * FROM (SELECT a FROM t) WHERE ROWNUM <= 5"},
        {kRowNumber, "SELECT a FROM t", "SELECT * FROM (SELECT a FROM t) WHERE ROWNUM <= 3", {3, 0}},
        {kRowNumber, "SELECT a FROM t", kSame, {3, 6}},
    };
    for (const auto& [form, sql, expected, otherwise] : cases)
        EXPECT_EQ(Shown(RewriteAsFetch(Widen(sql), kOracle, form, otherwise)), expected) << sql;
}

TEST(RowLimit, IsFoundOnlyInTheSelectItself) {
    // LIMIT ? counts as a limit here, although RewriteLimitAsTop cannot rewrite it.
    for (const TextView sql :
         {u"SELECT TOP 1 a FROM t", u" select distinct top (1) a", u"SELECT a FROM t LIMIT ?"})
        EXPECT_TRUE(bSelectHasRowLimit(sql, kBrackets)) << Narrow(sql);
    // As column names, top and limit are no row limit, nor is one inside a subquery or in a
    // DELETE.
    for (const TextView sql :
         {u"", u"SELECT", u"SELECT top, limit FROM t", u"SELECT (SELECT 1 LIMIT 1)", u"DELETE t LIMIT 1"})
        EXPECT_FALSE(bSelectHasRowLimit(sql, kBrackets)) << Narrow(sql);
}

}  // namespace
}  // namespace ov
