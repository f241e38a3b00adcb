#include <gmock/gmock.h>

#include "testbed/host/host.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::test {
namespace {

using namespace testbed;

class Statements : public OnEachEngine {
protected:
    Host host;
    SqlConnection sql{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(Statements);

TEST_P(Statements, RunWithParametersAndGiveTheirRows) {
    sql.Execute("CREATE TABLE people (id INTEGER, name VARCHAR(20))");
    sql.Execute("INSERT INTO people VALUES (?, ?), (?, ?)", {1, "Ada", 2, nullptr});
    EXPECT_THAT(sql.Execute("SELECT * FROM people ORDER BY id").Lines(),
                testing::ElementsAre("1|Ada", "2|NULL"));
}

}  // namespace
}  // namespace ov::test
