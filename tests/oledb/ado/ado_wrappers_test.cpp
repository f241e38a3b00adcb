// What the wrappers promise their callers, where no host can bring the case about at will.

#include <gmock/gmock.h>

#include "oledb/ado/ado_bookmark_recordset.h"
#include "oledb/adox/adox_column.h"
#include "oledb/connection/oledb_sql_statement.h"
#include "testbed/ado/calls.h"
#include "tests/support/test_database.h"

namespace ov {
namespace {

using testbed::CScopedPersonality;
using testbed::Personality;
using testing::ElementsAre;

// Gives each test, on each engine, a table of five rows with the ids 1 to 5. OpenRows adds a
// caching recordset that stands before its first row.
class AdoWrappers : public test::OnEachEngine {
protected:
    AdoWrappers() {
        database.Execute("CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, n INTEGER)");
        // The insert leaves n out, so it is NULL in every row.
        database.Execute("INSERT INTO t (id) VALUES (1), (2), (3), (4), (5)");
    }

    CAdoBookmarkRecordset& OpenRows() {
        EXPECT_TRUE(connection->bOpen(nullptr));
        const auto statement = MakeRef<COleDbSqlStatement>(*connection);
        statement->AppendText(u"SELECT id, n FROM t ORDER BY id");
        m_rows = MakeRef<CAdoBookmarkRecordset>(ado, 1);
        EXPECT_TRUE(m_rows->bOpenStatement(*statement, ado::CursorLocation::Server, ado::CursorType::Keyset));
        m_rows->nBuildFields();
        // Caching starts before any row is read, so the first row read gets the number 0, and in a
        // plain run forward row r holds id r + 1.
        m_rows->StartCaching();
        return *m_rows;
    }

    // Of the current row, or 0 when a read found none.
    int32_t Id(bool found = true) {
        com::Variant id;
        // A move that finds no row can leave an older row current, so a failed read gives 0
        // without looking at the field. Id() with no argument shows which row was kept.
        if (found)
            m_rows->GetField(0).GetValue(id);
        return found ? id.lVal : 0;
    }

    template <class Step>
    static ErrorId ErrorOf(Step step) {
        // Only the module's own error becomes a value. Any other exception leaves the helper and
        // fails the test.
        try {
            step();
            return ErrorId::None;
        } catch (const _CXErrorModule17& error) {
            return error.nGetErrorId();
        }
    }

    // Declared before ado, which refers into it, and before m_rows, which is therefore let go
    // first.
    const Ref<COleDbConnection> connection =
        MakeRef<COleDbConnection>(u"test", *MakeRef<testbed::ConnectionDescription>(database.Settings()));
    CAdoConnection& ado = connection->GetAdoConnection();

private:
    Ref<CAdoBookmarkRecordset> m_rows;
};
OV_RUN_ON_EACH_ENGINE(AdoWrappers);

TEST_P(AdoWrappers, ACatalogThatConnectsByItselfStillLearnsTheQuotes) {
    // Nothing has called bOpen here, so opening the catalog is what must bring the connection to
    // know its quotes.
    MakeRef<CAdoxCatalog>()->Open(ado);
    EXPECT_EQ(ado.QuoteName(u"order"), database.bHas(test::Quirk::MySqlDialect) ? u"`order`" : u"\"order\"");
}

TEST_P(AdoWrappers, ACatalogColumnTellsWhetherItIsNullable) {
    const auto catalog = MakeRef<CAdoxCatalog>();
    catalog->Open(ado);
    const Ref<CAdoxTable> table = catalog->pGetTableByName(u"t");
    EXPECT_FALSE(table->pGetColumnByName(u"id")->bIsNullable());
    EXPECT_TRUE(table->pGetColumnByName(u"n")->bIsNullable());
}

TEST_P(AdoWrappers, OnlyARowThatWasReadCanBeWrittenByItsNumber) {
    CAdoBookmarkRecordset& rows = OpenRows();
    // Running into the start must not number the first row twice.
    ASSERT_TRUE(rows.bReadFirst() && !rows.bReadPrevious() && rows.bReadNext() && rows.bReadNext());
    // The failed step back leaves id 1 current, so the two steps forward read ids 2 and 3. Rows 0
    // to 2 are then known, and 3 is the first number without a row.
    for (const int64_t row : {-1, 3})
        EXPECT_EQ(ErrorOf([&] { rows.DeleteAtRow(row); }), ErrorId::BookmarksNotSupported);
    rows.DeleteAtRow(1);
    // Deleting row 1, which is id 2, leaves the reader on the row it had reached.
    EXPECT_EQ(Id(), 3);
    EXPECT_THAT(database.Lines("SELECT id FROM t ORDER BY id"), ElementsAre("1", "3", "4", "5"));
}

TEST_P(AdoWrappers, AStoredRowIsNoFailureForLackOfABookmark) {
    CAdoBookmarkRecordset& rows = OpenRows();
    rows.AddNew();
    rows.GetField(0).SetValue(com::Variant::FromInt32(6));
    // Set after the new row is filled and kept to the end of the test, so storing the row works
    // while asking for its bookmark fails. The row is then in the table but has no number to
    // delete it by.
    const testbed::CScopedFault fault({.member = "Recordset.get_Bookmark"});
    rows.UpdateAndCache(true);
    EXPECT_EQ(ErrorOf([&] { rows.DeleteAtRow(0); }), ErrorId::BookmarksNotSupported);
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "6");
}

TEST_P(AdoWrappers, ReadsStepOverDeletedRowsUntilNoneIsLeft) {
    const CScopedPersonality holes([](Personality& p) { p.server->keepsDeletedRows = true; });
    CAdoBookmarkRecordset& rows = OpenRows();
    while (rows.bReadNext()) {
    }
    for (const int64_t row : {0, 2, 4})
        rows.DeleteAtRow(row);
    // Ids 2 and 4 are left. Forward gives 2, 4 and none with 4 still current; backward gives 4, 2
    // and none with 2 still current. The braces guarantee that the moves run from left to right.
    const std::vector ids{Id(rows.bReadFirst()), Id(rows.bReadNext()),     Id(rows.bReadNext()),     Id(),
                          Id(rows.bReadLast()),  Id(rows.bReadPrevious()), Id(rows.bReadPrevious()), Id()};
    EXPECT_THAT(ids, ElementsAre(2, 4, 0, 4, 4, 2, 0, 2));

    for (const int64_t row : {1, 3})
        rows.DeleteAtRow(row);
    // Each move must fail for the next one to run, so a pass has tried all four.
    EXPECT_FALSE(rows.bReadFirst() || rows.bReadNext() || rows.bReadLast() || rows.bReadPrevious());
}

TEST_P(AdoWrappers, PositionsAreFoundWhereTheProviderKnowsNone) {
    const CScopedPersonality plain([](Personality& p) { p.server->knowsPosition = false; });
    CAdoBookmarkRecordset& rows = OpenRows();
    while (rows.bReadNext())
        EXPECT_EQ(rows.nGetPosition(), Id());

    int64_t moved = 0;
    EXPECT_EQ(Id(rows.bMoveRelative(-2)), 3);
    // From id 3 only two rows follow, so moved is 2, and the failed move returns to id 3. The
    // failed move backward ends on the first row instead.
    EXPECT_FALSE(rows.bMoveRelative(9, &moved));
    EXPECT_EQ(std::pair(moved, Id()), std::pair(int64_t{2}, 3));
    EXPECT_FALSE(rows.bMoveRelative(-9));
    EXPECT_EQ(Id(), 1);
    // 2147483648 is one more than a signed 32-bit count holds, and it must be refused, not cut
    // down.
    EXPECT_EQ(ErrorOf([&] { rows.bMoveRelative(int64_t{1} << 31); }), ErrorId::MoveTooFar);
}

}  // namespace
}  // namespace ov
