// A text that the host has not parsed goes to the database as it stands, and its rows are kept in memory.
#include "shop.h"

namespace ov::test {
namespace {

using UnparsedQuery = WithShop;
OV_RUN_ON_EACH_ENGINE(UnparsedQuery);

TEST_P(UnparsedQuery, TakesItsParametersAndEmbeddedNames) {
    EXPECT_THAT(RowsOf(Unparsed("SELECT ${c.name}, ':id' FROM customer c WHERE id > :id AND name <> :name"
                                " ORDER BY ${name} DESC",
                                {{"id", 2}, {"name", "o'neil"}})),
                ElementsAre("ada|:id", "50%_off|:id"));
    EXPECT_FALSE(
        DataFile(session, Unparsed("DELETE FROM t_orders WHERE item = :item", {{"item", "nut"}})).bIsOpen());
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t_orders"), "3");
}

TEST_P(UnparsedQuery, IsSortedSearchedAndCountedInMemory) {
    DataFile query(session, Unparsed("SELECT id, item, price FROM t_orders ORDER BY quantity, id"));
    for (const std::string key : {"price", "item", "id"}) {
        const Rows rows = Forward(query, key);
        EXPECT_THAT(
            rows, testing::UnorderedElementsAreArray(database.Lines("SELECT id, item, price FROM t_orders")));
        EXPECT_EQ(Backward(query, key), rows);
    }
    // Where the database can search around the text it does, and rows of one value come in no set order.
    EXPECT_THAT(Onward(query, query.Seek("item", "nut")),
                testing::UnorderedElementsAre("15|nut|0.75", "10|nut|0.5", "13|nut|0.5"));
    EXPECT_THAT(Onward(query, query.SeekLast("price", 0.75), ReadMode::Previous),
                ElementsAre("15|nut|0.75", "13|nut|0.5", "10|nut|0.5"));
    EXPECT_FALSE(query.Seek("id", 16));
    EXPECT_TRUE(query.bIsOut());
    EXPECT_EQ(query.Count(), 6);

    query.Filter("id", {11}, {});
    EXPECT_EQ(ErrorId{ErrorOf([&] { query.First(); }).id}, ErrorId::FilterOnUnparsedQuery);
}

// A column has the type of what it comes from, though its label names another column.
TEST_P(UnparsedQuery, TypesEachColumnByWhatItComesFrom) {
    DataFile query(session, Unparsed("SELECT (SELECT COUNT(*) FROM t_orders) AS n, name AS id, id AS name"
                                     " FROM customer ORDER BY customer.id"));
    EXPECT_EQ(ItemNamed(query.Description(), u"id")->nGetType(), ItemType::WideText);
    EXPECT_EQ(ItemNamed(query.Description(), u"name")->nGetType(), ItemType::Int32);
    query.SetReadOptions(ReadOption::QueryOrder);
    EXPECT_THAT(Forward(query), ElementsAre("6|grace|1", "6|alan|2", "6|o'neil|3", "6|ada|4", "6|50%_off|5"));
}

// Such a database can put a condition around the text, so a search need not bring every row in.
TEST(UnparsedQueryOnSqlServer, IsSearchedByTheDatabase) {
    TestDatabase database(kSqlServerProvider);
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)");
    database.Execute("INSERT INTO t VALUES (1, 30), (2, 10), (3, 20), (4, 20)");
    Host host;
    Session session(host.Driver(), database.Settings());
    DataFile query(session, Unparsed("SELECT id, n + :more AS m FROM t ORDER BY id DESC;", {{"more", 1}}));
    EXPECT_THAT(Onward(query, query.Seek("m", 21)), testing::UnorderedElementsAre("3|21", "4|21", "1|31"));
    EXPECT_FALSE(query.Seek("m", 5));
    EXPECT_EQ(query.Row(), "2|11");
    EXPECT_FALSE(query.SeekLast("m", 99));
    EXPECT_EQ(query.Row(), "1|31");
    EXPECT_EQ(query.Count(), 4);

    DataFile totals(session, Parsed("SELECT n, COUNT(*) AS c FROM t GROUP BY n ORDER BY c LIMIT 5"));
    EXPECT_EQ(totals.Count(), 3);
}

TEST_P(UnparsedQuery, NeverRunsItsNameNorWhatIsOnlyPrepared) {
    HostFile file;
    IFileInterface* opened = nullptr;
    session.Check(host.Driver().bOpenFileDefault(&opened, &file, u"DELETE FROM customer",
                                                 session.Description(), nullptr, 0));
    EXPECT_EQ(opened, nullptr);
    ErrorOf([&] {
        DataFile(session,
                 {.sql = "DELETE FROM customer", .options = {OpenOption::Unparsed, OpenOption::PrepareOnly}});
    });
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM customer"), "5");
}

}  // namespace
}  // namespace ov::test
