/*
 * Checks the replacement of column lengths above a database's limit by its long type.
 */
#include "framework/source/table_definition.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(TableDefinition, OnlyColumnsLongerThanTheLimitGetTheLongType) {
    // 256 exceeds the limit of 255, which itself still fits. NVARCHAR is another word, MAX is no
    // number, a number too big for any integer counts as too long, and a missing bracket does no
    // harm.
    const std::pair<TextView, TextView> cases[] = {
        {u"a VARCHAR(256), b VARCHAR(255), c VARCHAR(4000) UNIQUE", u"a TEXT, b VARCHAR(255), c TEXT UNIQUE"},
        {u"a NVARCHAR(256), b VARCHAR(MAX)", u"a NVARCHAR(256), b VARCHAR(MAX)"},
        {u"VARCHAR(99999999999999999999999)", u"TEXT"},
        {u"a VARCHAR(300", u"a TEXT"},
    };
    for (const auto& [before, after] : cases) {
        CWideString sql = before;
        EXPECT_EQ(bReplaceOversizedLength(sql, {u"VARCHAR", 255, u"TEXT"}), before != after);
        EXPECT_EQ(sql.View(), after);
    }
    CWideString sql = u"a VARCHAR(256)";
    EXPECT_FALSE(bReplaceOversizedLength(sql, {u"VARCHAR", TextTypeLimit::kUnlimited, u"TEXT"}));
}

}  // namespace
}  // namespace ov
