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

std::string Shown(const std::optional<CWideString>& rewritten) {
    return rewritten ? Narrow(*rewritten) : std::string(kSame);
}

TEST(RowLimit, OnlyAFinalOutermostLimitBecomesTop) {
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
    const struct {
        std::string_view sql, expected;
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

TEST(RowLimit, IsFoundOnlyInTheSelectItself) {
    for (const TextView sql :
         {u"SELECT TOP 1 a FROM t", u" select distinct top (1) a", u"SELECT a FROM t LIMIT ?"})
        EXPECT_TRUE(bSelectHasRowLimit(sql, kBrackets)) << Narrow(sql);
    for (const TextView sql :
         {u"", u"SELECT", u"SELECT top, limit FROM t", u"SELECT (SELECT 1 LIMIT 1)", u"DELETE t LIMIT 1"})
        EXPECT_FALSE(bSelectHasRowLimit(sql, kBrackets)) << Narrow(sql);
}

}  // namespace
}  // namespace ov
