// The failures that end a connection for good, and those that only fail a call.
#include "oledb/ado/lost_link.h"

#include <gtest/gtest.h>

#include "sql/connection/database_kind.h"

namespace ov {
namespace {

TEST(LostLink, IsTheStandardClassOrANativeCodeOfItsOwnDatabase) {
    using enum DatabaseKind;
    // A state such as 08S01 or 57P01 settles the matter for any database, whatever the native
    // code. Under the general HY000 the native code decides, but only with its own database: 2013
    // is a lost link for MySql and not for SqlServer or Unknown. Empty and one-character states
    // must be handled too.
    const struct {
        TextView sqlState;
        int32_t nativeCode;
        DatabaseKind database;
        bool lost;
    } cases[] = {
        {u"08S01", 0, Unknown, true},       {u"08003", 42, SqlServer, true},
        {u"57P01", 1, PostgreSql, true},    {u"57P02", 0, Unknown, true},
        {u"57014", 0, PostgreSql, false},  // a cancelled statement
        {u"HY000", 2013, MySql, true},      {u"HY000", 2006, MySql, true},
        {u"HY000", 2013, SqlServer, false}, {u"HY000", 2013, Unknown, false},
        {u"HY000", 3113, Oracle, true},     {u"23000", 1062, MySql, false},
        {u"", 0, Unknown, false},           {u"0", 0, Unknown, false},
    };
    // The narrow copy of the state is only for the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(bShowsLostLink(c.sqlState, c.nativeCode, DialectOf(c.database)), c.lost)
            << std::string(c.sqlState.begin(), c.sqlState.end()) << " " << c.nativeCode;
}

}  // namespace
}  // namespace ov
