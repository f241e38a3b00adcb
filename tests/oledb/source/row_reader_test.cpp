// The row reader keeps its choices from row to row, and must see each change of what it chose them for.

#include "oledb/source/row_reader.h"

#include <gmock/gmock.h>

#include "framework/source/source_structure.h"
#include "oledb/ado/ado_bookmark_recordset.h"
#include "oledb/connection/oledb_sql_statement.h"
#include "oledb/driver/oledb_driver.h"
#include "oledb/source/oledb_record_source.h"
#include "testbed/ado/calls.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov {
namespace {

using testbed::Value;

class RowReader : public test::OnEachEngine {
protected:
    RowReader() {
        database.Execute("CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(10))");
        database.Execute("INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three')");
        const Ref<CTableDescription> table = CTableDescription::pImport(
            *testbed::DeclareTable(
                "t", {{"id", ItemType::Int32, 0, KeyFlag::Primary}, {"name", ItemType::WideText, 22}}),
            *connection, &errors);
        source = MakeRef<COleDbRecordSource>(table.Get(), oleDb, &errors);
        EXPECT_TRUE(source->Table().bOpen()) << testbed::Narrow(errors.pszGetMessage());
        cursor = oleDb.pNewCursor(*source);

        const auto statement = MakeRef<COleDbSqlStatement>(oleDb);
        statement->AppendText(u"SELECT id, name FROM t ORDER BY id");
        rows = MakeRef<CAdoBookmarkRecordset>(oleDb.GetAdoConnection(), 1);
        EXPECT_TRUE(rows->bOpenStatement(*statement, ado::CursorLocation::Server, ado::CursorType::Keyset));
        rows->nBuildFields();
    }

    Ref<CRecordLayout> NewLayout() { return source->Structure().pCreateScratchLayout(&errors); }

    // The row as the layout's items give it, after the reader has read it there.
    std::string Read(const CRecordLayout& layout) {
        if (!reader.bReadRow(layout, *rows, *cursor, *connection, &errors))
            return "failed: " + testbed::Narrow(errors.pszGetMessage());
        return Values(layout);
    }

    std::string Values(const CRecordLayout& layout) {
        std::string values;
        for (const Ref<CDataItem>& item : layout.GetItems()) {
            Value value;
            EXPECT_TRUE(item->bGetWholeValue(*value.Typed(), &errors));
            values += (values.empty() ? "" : "|") + (value.Typed()->bIsNull() ? "NULL" : value.Text());
        }
        return values;
    }

    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    CErrorContext& errors = driver->ErrorContext();
    const ConnectionLease connection =
        driver->pGetConnection(*MakeRef<testbed::ConnectionDescription>(database.Settings()));
    COleDbConnection& oleDb = static_cast<COleDbConnection&>(*connection);  // the OLE DB driver made it
    Ref<CRecordSource> source;
    Ref<ICursor> cursor;
    Ref<CAdoBookmarkRecordset> rows;
    CRowReader reader;
};
OV_RUN_ON_EACH_ENGINE(RowReader);

// Another layout, one made where a released one was, fields made again and records made again: each is read
// into as if the reader were new, and a layout that it no longer reads keeps its row.
TEST_P(RowReader, SeesEveryChangeOfTheLayoutTheFieldsAndTheImage) {
    Ref<CRecordLayout> first = NewLayout();
    const Ref<CRecordLayout> second = NewLayout();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(rows->bReadFirst());
    EXPECT_EQ(Read(*first), "1|one");
    ASSERT_TRUE(rows->bReadNext());
    EXPECT_EQ(Read(*second), "2|two");
    EXPECT_EQ(Values(*first), "1|one");
    EXPECT_EQ(Read(*first), "2|two");

    // Most often where the one released was, as is its image.
    first.Reset();
    const Ref<CRecordLayout> third = NewLayout();
    ASSERT_TRUE(third);
    ASSERT_TRUE(rows->bReadNext());
    EXPECT_EQ(Read(*third), "3|three");
    EXPECT_EQ(Values(*second), "2|two");
    // Through its own buffers, and not those of the one released, whose bytes its image may have taken over.
    for (const Ref<CDataItem>& item : third->GetItems())
        EXPECT_NE(pGetVariant(*item->pGetValueBuffer())->vt, com::VarType::Empty)
            << testbed::Narrow(item->pszGetName());

    rows->nBuildFields();
    ASSERT_TRUE(rows->bReadFirst());
    EXPECT_EQ(Read(*third), "1|one");

    const CRecordImage* const image = third->pGetCurrentImage();
    ASSERT_TRUE(third->bRebuildRecords(*source->pGetTableDescription(), &errors));
    ASSERT_NE(third->pGetCurrentImage(), image);
    ASSERT_TRUE(rows->bReadNext());
    EXPECT_EQ(Read(*third), "2|two");
}

// The error of a field that fails names it, whichever of the row's fields it is.
TEST_P(RowReader, NamesTheFieldWhoseReadFailed) {
    const Ref<CRecordLayout> layout = NewLayout();
    ASSERT_TRUE(layout && rows->bReadFirst());
    ASSERT_EQ(Read(*layout), "1|one");
    for (const auto& [nth, field] : {std::pair(1, "id"), {2, "name"}}) {
        errors.Reset();
        {
            const testbed::CScopedFault fault({.member = "Field.get_Value", .nth = static_cast<size_t>(nth)});
            EXPECT_FALSE(reader.bReadRow(*layout, *rows, *cursor, *connection, &errors));
            EXPECT_TRUE(fault.bHasFired());
        }
        EXPECT_THAT(testbed::Narrow(errors.pszGetMessage()),
                    testing::HasSubstr("Column <" + std::string(field) + "> of"));
        EXPECT_EQ(Read(*layout), "1|one");
    }
}

}  // namespace
}  // namespace ov
