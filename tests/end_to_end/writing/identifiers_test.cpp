// Automatic identifiers: who chooses them, and what the record learns.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

// Adds and modifies records with automatic identifiers on each road, then compares the identifier
// in the record held with the one in the database. The tests on "parts" start from rows that end
// with "4|gear|40", so the next number is 5. PlainIdentifiers makes a table whose column does not
// number itself, which leaves the numbering to the module.
class Identifiers : public WithParts {};
OV_RUN_ON_EACH_ROAD(Identifiers);

TEST_P(Identifiers, ANewRecordLearnsItsOwnWhateverItHeld) {
    const CCallLog log;
    // Identifier 2 is already taken. Without an option the value is ignored, so the record gets 5
    // and no duplicate is reported.
    parts.Add({{"id", 2}, {"name", "cog"}});
    EXPECT_EQ(parts.Get("id").Text(), "5");
    EXPECT_EQ(Rows().back(), "5|cog|NULL");

    // Oracle has no identity columns, so there the module has to find the next number.
    const std::vector<std::string> sent = log.GetStatements();
    EXPECT_EQ(
        std::ranges::count_if(sent, [](const std::string& sql) { return sql.starts_with("SELECT MAX("); }),
        bThrough(kOracleProvider) ? 1 : 0);
}

TEST_P(Identifiers, AModifyKeepsThatOfItsRecord) {
    ASSERT_TRUE(parts.Last("id"));
    // The 9 is dropped without an error while the stock is stored, and the record then shows 4
    // again.
    parts.Modify({{"id", 9}, {"stock", 41}});
    EXPECT_EQ(parts.Get("id").Text(), "4");
    EXPECT_EQ(Rows().back(), "4|gear|41");
}

TEST_P(Identifiers, TheHostMayChooseThatOfANewRecordExceptOnSqlServer) {
    int32_t id = 40;
    for (const WriteOption given : {WriteOption::KeepAutoId, WriteOption::ForceAutoId}) {
        // The increment gives 41 and then 42, so the second option does not collide with the row
        // of the first.
        const ModuleError error = ErrorOf([&] { parts.Add({{"id", ++id}}, given); });
        if (bThrough(kSqlServerProvider)) {
            EXPECT_THAT(error, HasId(ErrorId::AutoIdNotWritable));
            EXPECT_EQ(Rows(), kFirstRows);
        } else {
            EXPECT_EQ(Rows().back(), std::to_string(id) + "|NULL|NULL") << error.what();
            // The record still holds the identifier just stored, so adding it again must fail on
            // "id".
            EXPECT_THAT(ErrorOf([&] { parts.Add(given); }), IsRefusal(ErrorKind::DuplicateKey, "id"));
        }
    }
}

TEST_P(Identifiers, TheHostMayChangeOneExceptOnSqlServerAndJet) {
    ASSERT_TRUE(parts.Last("id"));
    const ModuleError error = ErrorOf([&] { parts.Modify({{"id", 9}}, WriteOption::ForceAutoId); });
    // Both providers refuse, but with different errors, and the row must then be unchanged.
    const bool refused = bThrough(kSqlServerProvider) || bThrough(kJetProvider);
    if (refused) {
        EXPECT_THAT(
            error, HasId(bThrough(kJetProvider) ? ErrorId::AutoIdNotModifiable : ErrorId::AutoIdNotWritable));
        EXPECT_EQ(error.table, "parts");
    }
    EXPECT_EQ(Rows().back(), refused ? "4|gear|40" : "9|gear|40") << error.what();
}

class PlainIdentifiers : public OnEachRoad {};
OV_RUN_ON_EACH_ROAD(PlainIdentifiers);

TEST_P(PlainIdentifiers, AreNumberedFromTheLargestWhileTheyFit) {
    database.Execute(R"(CREATE TABLE "order lines" ("the id" BIGINT NOT NULL UNIQUE, n INTEGER))");
    DataFile file(session, DeclareTable("order lines", {{"the id", ItemType::AutoId32, 0, KeyFlag::Primary},
                                                        {"n", ItemType::Int32}}));
    const auto add = [&](WriteOptions options = {}) {
        file.Add({{"n", 0}}, options);
        return file.Get("the id").Text();
    };
    // An empty table starts at 1. After a foreign row with 41 the next is 42, so the largest is
    // looked up anew.
    EXPECT_EQ(add(), "1");
    database.Execute(R"(INSERT INTO "order lines" VALUES (41, 0))");
    EXPECT_EQ(add(), "42");
    EXPECT_EQ(add(WriteOption::NumberAutoId), "43");

    // This is the largest 32-bit number. The BIGINT column could hold one more, but the AutoId32
    // item could not.
    database.Execute(R"(INSERT INTO "order lines" VALUES (2147483647, 0))");
    EXPECT_THAT(ErrorOf(add).what(), HasSubstr("next automatic identifier"));
    // The rows are 1, 41, 42, 43 and 2147483647; the refused add left none.
    EXPECT_EQ(database.Line(R"(SELECT COUNT(*) FROM "order lines")"), "5");
}

}  // namespace
}  // namespace ov::test
