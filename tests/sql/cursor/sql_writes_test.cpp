// Writing through SQL statements. The OLE DB record source writes on recordsets instead, so no host gets
// here.

#include <gmock/gmock.h>

#include "framework/description/table_description.h"
#include "framework/ports/cursor_rows.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_id.h"
#include "framework/source/record_source.h"
#include "oledb/driver/oledb_driver.h"
#include "oledb/source/oledb_table_owner.h"
#include "sql/cursor/saved_position.h"
#include "sql/cursor/sql_data_source.h"
#include "testbed/ado/calls.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov {
namespace {

using testbed::ItemDeclaration;
using testbed::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Tests how records are added, changed and deleted through SQL statements, against a real table on
// each engine. A test describes the table with Declare, which must come first because `source` is
// null until then, and fills the record with Set. bAdd, bModify and bDelete send the record to the
// database, Sent shows the SQL that was logged, and `database` reads back what the table holds.
// Failures go to the driver's error context, which the whole fixture shares, so a test that
// expects one resets it before going on.
class SqlRecordSource final : public CRecordSource {
public:
    using CRecordSource::CRecordSource;

private:
    // The one change to CRecordSource: the table owner is the OLE DB one, while the writing of
    // rows stays with the base class.
    Ref<ITableOwner> pCreateTableOwner() override { return MakeRef<COleDbTableOwner>(); }
};

class SqlWrites : public test::OnEachEngine {
protected:
    // Only describes the table to the module. The tests make the table itself, with
    // database.Execute or bCreateAndOpen.
    void Declare(const std::vector<ItemDeclaration>& items) {
        const Ref<CTableDescription> table =
            CTableDescription::pImport(*testbed::DeclareTable("t", items), *connection, &errors);
        source = MakeRef<SqlRecordSource>(table.Get(), *connection, &errors);
    }

    // Adds the module's own message to a failed assertion, which a bare bool would lose.
    testing::AssertionResult Done(bool done) {
        return done ? testing::AssertionSuccess()
                    : testing::AssertionFailure() << testbed::Narrow(errors.pszGetMessage());
    }

    // The found item is dereferenced at once, so the name must be one that Declare was given.
    CDataItem& Item(TextView name) { return *source->pGetRecordLayout()->pFindItemByName(name); }
    // Changes the record in memory. The table sees nothing of it until bAdd or bModify.
    void Set(TextView name, const Value& value) {
        EXPECT_TRUE(Done(Item(name).bSetValue(*value.Typed(), 0, &errors)));
    }
    std::string Get(TextView name) {
        Value value;
        EXPECT_TRUE(Item(name).bGetWholeValue(*value.Typed(), &errors));
        return value.Text();
    }

    bool bAdd(WriteOptions options = {}) { return source->Writer().bAdd(options, RecordAccess::Unlocked); }
    bool bModify() { return source->Writer().bModify(0, {}, RecordAccess::Unlocked); }
    bool bDelete() { return source->Writer().bDelete(0, RecordAccess::Unlocked); }

    // What the module has sent since the last call, with every kind of quote made the standard one.
    std::vector<std::string> Sent(std::string_view verb) {
        // Statements that start with another verb are dropped from the copy here, and the Clear
        // below removes them from the log as well. Asking for "INSERT" therefore also forgets an
        // UPDATE logged earlier.
        std::vector<std::string> statements = log.GetStatements();
        std::erase_if(statements, [&](const std::string& sql) { return !sql.starts_with(verb); });
        for (std::string& sql : statements)
            std::replace(sql.begin(), sql.end(), '`', '"');
        log.Clear();
        return statements;
    }

    testbed::CCallLog log;
    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    // Refers into `driver`, so it has to be declared after it. `source` and `connection` are
    // destroyed before the driver for the same reason of order.
    CErrorContext& errors = driver->ErrorContext();
    const ConnectionLease connection =
        driver->pGetConnection(*MakeRef<testbed::ConnectionDescription>(database.Settings()));
    Ref<CRecordSource> source;
};
OV_RUN_ON_EACH_ENGINE(SqlWrites);

TEST_P(SqlWrites, ATableLivesFromItsCreationToItsDrop) {
    // `order` is a reserved word and `a b` holds a blank, so the statements work only if names are
    // quoted. `pair` has no type: it is a key made of two other items.
    Declare({{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
             {"order", ItemType::Text, 30, KeyFlag::Duplicates},
             {"a b", ItemType::Int32},
             {.name = "pair", .key = KeyFlag::Unique, .components = {"order", "a b"}}});
    ASSERT_TRUE(Done(source->Table().bCreateAndOpen(true)));
    // The key with duplicates gets an index under a generated name, the composite one an index
    // under its own name.
    EXPECT_THAT(Sent("CREATE"),
                ElementsAre(StartsWith(R"(CREATE TABLE "t"( "id" )"), StartsWith("CREATE  INDEX OVIDX"),
                            R"(CREATE UNIQUE INDEX "pair" ON "t" ( "order","a b" ) )"));

    // The first text would end a quoted literal and drop the table if it were pasted into the SQL.
    // It travels as a parameter and is found unchanged in the table further down.
    for (const char* order : {"x'); DROP TABLE t; --", "second"}) {
        Set(u"order", order);
        Set(u"a b", 1);
        ASSERT_TRUE(Done(bAdd()));
    }
    EXPECT_EQ(Sent("INSERT").at(0), R"(INSERT INTO "t" ("id","order","a b") VALUES ( ? , ? , ?  ))");
    // The record still holds "second" and 1 from the last pass of the loop, so this add repeats an
    // existing pair.
    EXPECT_FALSE(bAdd()) << "the composite key is unique";
    errors.Reset();

    ASSERT_TRUE(Done(source->Reader().bReadByKey({.keyName = u"id"})));
    // Nothing has changed since the read, so the call succeeds without sending an UPDATE.
    ASSERT_TRUE(Done(bModify()));
    EXPECT_THAT(Sent("UPDATE"), IsEmpty());
    // One changed item gives a SET list of one column; `order` and `id` are left out of it.
    Set(u"a b", nullptr);
    ASSERT_TRUE(Done(bModify()));
    EXPECT_THAT(Sent("UPDATE"), ElementsAre(StartsWith(R"(UPDATE "t" SET "a b" = )")));
    EXPECT_THAT(database.Lines("SELECT * FROM t ORDER BY id"),
                ElementsAre("1|x'); DROP TABLE t; --|NULL", "2|second|1"));

    // The current record is still the one with id 1, so the row with id 2 remains.
    ASSERT_TRUE(Done(bDelete()));
    EXPECT_THAT(database.Lines("SELECT id FROM t"), ElementsAre("2"));
    ASSERT_TRUE(Done(source->Table().bDeleteAllRecords()));
    EXPECT_THAT(database.Lines("SELECT id FROM t"), IsEmpty());
    ASSERT_TRUE(Done(source->Table().bDropTable()));
    EXPECT_FALSE(database.bHasTable("t"));
}

TEST_P(SqlWrites, AWriteFindsItsRowByTheValuesThatWereRead) {
    // No column is unique here, so a row can be found only by its values, and one of those is
    // NULL.
    database.Execute("CREATE TABLE t (a INTEGER, b VARCHAR(9))");
    database.Execute("INSERT INTO t VALUES (1, NULL), (1, 'x'), (2, NULL)");
    Declare({{"a", ItemType::Int32, 0, KeyFlag::Duplicates}, {"b", ItemType::Text, 9}});
    ASSERT_TRUE(Done(source->Table().bOpen()));
    // Nothing has been read yet, so there is no row to delete.
    EXPECT_FALSE(bDelete());
    EXPECT_TRUE(errors.bHolds(ErrorId::NoCurrentRecord));
    errors.Reset();

    CTypedValue two(2);
    ASSERT_TRUE(Done(source->Search().bSeek({.keyName = u"a"}, two, Match::Exact)));
    // Both columns change, so the UPDATE has to look for the old values, 2 and NULL. The new ones
    // match no row, and a plain `b = NULL` is never true in SQL.
    Set(u"a", 1);
    Set(u"b", "y");
    ASSERT_TRUE(Done(bModify()));
    EXPECT_THAT(database.Lines("SELECT a, COALESCE(b, 'none') FROM t ORDER BY 2"),
                ElementsAre("1|none", "1|x", "1|y"));
    // Now the row must be sought by what was just written, 1 and 'y'. With the values first read
    // it would not be found, and with `a` alone all three rows would go.
    ASSERT_TRUE(Done(bDelete()));
    EXPECT_THAT(database.Lines("SELECT COALESCE(b, 'none') FROM t ORDER BY 1"), ElementsAre("none", "x"));
}

TEST_P(SqlWrites, TheRecordLearnsItsAutomaticIdentifierWhoeverChoseIt) {
    database.Execute("CREATE TABLE t (id {identity}, n INTEGER)");
    Declare({{"id", ItemType::AutoId32, 0, KeyFlag::Primary}, {"n", ItemType::Int32}});
    ASSERT_TRUE(Done(source->Table().bOpen()));
    // The database picks the number here, and the record takes it over.
    ASSERT_TRUE(Done(bAdd()));
    EXPECT_EQ(Get(u"id"), "1");
    // ForceAutoId writes the number that the record holds. NumberAutoId then has the module choose
    // the next one, 41 + 1 = 42, and replaces the 41 in the record.
    Set(u"id", 41);
    ASSERT_TRUE(Done(bAdd(WriteOption::ForceAutoId)));
    ASSERT_TRUE(Done(bAdd(WriteOption::NumberAutoId)));
    EXPECT_EQ(Get(u"id"), "42");
    EXPECT_THAT(database.Lines("SELECT id FROM t ORDER BY id"), ElementsAre("1", "41", "42"));

    // The number after 2147483647 does not fit a 32-bit item, so the add must fail rather than
    // wrap round.
    Set(u"id", INT32_MAX);
    ASSERT_TRUE(Done(bAdd(WriteOption::ForceAutoId)));
    EXPECT_FALSE(bAdd(WriteOption::NumberAutoId)) << "the next number does not fit";
    EXPECT_THAT(testbed::Narrow(errors.pszGetMessage()), HasSubstr("next automatic identifier"));
}

TEST_P(SqlWrites, AnInsertCanBeMadeToReturnItsIdentifier) {
    // The identifier is the sole column, so the insert has no value to give and must write
    // DEFAULT.
    database.Execute("CREATE TABLE t (id {identity})");
    Declare({{"id", ItemType::AutoId32, 0, KeyFlag::Primary}});
    ASSERT_TRUE(Done(source->Table().bOpen()));
    const Ref<ICursor> cursor = source->Cursors().pCreateScratchCursor();
    const Ref<IStatement> statement = source->pCreateStatement();
    ASSERT_TRUE(Done(cursor->bWriteStatement(StatementKind::Insert, *statement, {}, &errors)));
    // Adds to the statement that the cursor has just written, so it must follow bWriteStatement.
    // The text is only inspected, never run.
    static_cast<CSqlDataSource&>(*cursor).AppendReturning(StatementKind::Insert);
    EXPECT_THAT(testbed::Narrow(statement->pszGetFinalText(&errors)),
                testing::AllOf(HasSubstr(" VALUES ( DEFAULT )"), HasSubstr("RETURNING"), HasSubstr("id")));
}

TEST_P(SqlWrites, ACursorWithoutARowsetRefusesToWriteOnOne) {
    database.Execute("CREATE TABLE t (a INTEGER)");
    Declare({{"a", ItemType::Int32}});
    ASSERT_TRUE(Done(source->Table().bOpen()));
    // This cursor comes straight from the connection and has not been opened, so it has no rowset.
    const Ref<ICursor> cursor = source->Connection().pNewCursor(*source);
    EXPECT_FALSE(cursor->Rows().bWriteRow(ChangeKind::Update, {}, &errors));
    EXPECT_TRUE(errors.bHolds(ErrorId::RowsetNotOpen));
    // Without this the second check could pass on the error of the first.
    errors.Reset();
    EXPECT_FALSE(cursor->Rows().bWriteRow(ChangeKind::Delete, {}, &errors));
    EXPECT_TRUE(errors.bHolds(ErrorId::RowsetNotOpen));
}

// Of our engines only SQLite has such identifiers.
class RowIdWrites : public SqlWrites {};
// A derived fixture does not inherit the instantiations of its base, so it needs one of its own.
INSTANTIATE_TEST_SUITE_P(, RowIdWrites, testing::Values(test::Engine::Sqlite),
                         testing::PrintToStringParamName());

TEST_P(RowIdWrites, ReachOneOfTwoIdenticalRows) {
    database.Execute("CREATE TABLE t (a INTEGER)");
    // The rows get the row identifiers 1, 2 and 3; nothing else tells them apart.
    database.Execute("INSERT INTO t VALUES (1), (1), (1)");
    Declare({{"a", ItemType::Int32, 0, KeyFlag::Duplicates}});
    ASSERT_TRUE(Done(source->Table().bOpen() && source->Reader().bReadByKey({.keyName = u"a"})));
    // Writes one statement for the row with the given identifier and runs it. The saved record is
    // given an identifier that rests on `value`, and `value` is filled before the statement is
    // written. The first step that fails stops the rest.
    const auto write = [&](StatementKind kind, int32_t rowId) {
        const Ref<CItemValueBuffer> value = connection->pNewValueBuffer();
        source->pGetRecordLayout()->pGetSavedRecord()->SetId(MakeRef<CRecordIdValue>(value));
        const Ref<ICursor> cursor = source->Cursors().pCreateScratchCursor();
        return value->bSetFromValue(CTypedValue(rowId), &errors) &&
               cursor->bWriteStatement(kind, *source->pCreateStatement(), {}, &errors) &&
               cursor->bOpen(ReadOption::ForwardOnly, &errors);
    };
    // Serves the update of row 2; the delete of row 3 needs just the identifier.
    Set(u"a", 2);
    ASSERT_TRUE(Done(write(StatementKind::Update, 2)));
    ASSERT_TRUE(Done(write(StatementKind::Delete, 3)));
    EXPECT_THAT(Sent("DELETE"), ElementsAre(StartsWith(R"(DELETE FROM "t" WHERE  ROWID=)")));
    EXPECT_THAT(database.Lines("SELECT rowid, a FROM t"), ElementsAre("1|1", "2|2"));
}

}  // namespace
}  // namespace ov
