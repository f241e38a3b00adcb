/*
 * Checks how recordsets move, bookmark, add, change and delete rows, and which errors they give at
 * the edges. Most tests open a query on the fixture's connection, act on the recordset, and then
 * read the table through the test database to see what was really written. Edits follow one
 * pattern: values are set on fields, Update writes them, and after a refused write CancelUpdate
 * must clear the pending row before the recordset can go on. Cursor types, positions and row
 * counts are compared with what the recordset reports about itself.
 */
#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

using ado::CursorLocation;
using ado::CursorType;
using ado::LockType;
using ado::Recordset;

using AdoRecordset = AdoOnEachEngine;
OV_RUN_ON_EACH_ENGINE(AdoRecordset);

TEST_P(AdoRecordset, MovesStopAtBothEnds) {
    CreateNumbers(database);
    const auto rows = Open(*connection, "SELECT * FROM t ORDER BY id DESC");
    EXPECT_EQ(Get(*rows, &Recordset::get_RecordCount), 4);
    EXPECT_THAT(RemainingIds(*rows), ElementsAre(4, 3, 2, 1));
    // Reaching the end is no error, but moving on from there is.
    EXPECT_EQ(rows->MoveNext(), ResultOf(ErrorNumber::NoCurrentRecord));
    EXPECT_EQ(FailureOf([&] { ValueOf(*rows, "id"); }), ResultOf(ErrorNumber::NoCurrentRecord));

    // The end counts as the place after row 4, so two steps back from it lead to position 3.
    Check(rows->Move(-2, Variant::Missing()));
    EXPECT_EQ(Get(*rows, &Recordset::get_AbsolutePosition), 3);
    // A move that overshoots stops before the first row without an error; only the next step back
    // fails.
    Check(rows->Move(-9, Variant::Missing()));
    EXPECT_TRUE(Get(*rows, &Recordset::get_BOF));
    EXPECT_EQ(rows->MovePrevious(), ResultOf(ErrorNumber::NoCurrentRecord));
    Check(rows->MoveLast());
    EXPECT_THAT(RemainingIds(*rows), ElementsAre(1));

    // With no rows a recordset is at both ends at once.
    const auto empty = Open(*connection, "SELECT * FROM t WHERE 0=1");
    EXPECT_TRUE(Get(*empty, &Recordset::get_BOF) && bIsEof(*empty));
    // A statement without a result set leaves the recordset closed, even if it affected no row.
    EXPECT_EQ(Get(*Open(*connection, "DELETE FROM t WHERE id = 9"), &Recordset::get_State),
              ado::ObjectState::Closed);
}

TEST_P(AdoRecordset, OpenGivesTheNearestCursorAndSaysSo) {
    CreateNumbers(database);
    // Asks the recordset what it became, which may differ from the options that were requested.
    const auto given = [&](const char* sql, const OpenOptions& options) {
        const auto rows = Open(*connection, sql, options);
        com::VARIANT_BOOL bookmarks = 0;
        Check(rows->Supports(ado::CursorOption::Bookmark, &bookmarks));
        return std::tuple(Get(*rows, &Recordset::get_CursorType), Get(*rows, &Recordset::get_LockType),
                          bookmarks != 0, Get(*rows, &Recordset::get_RecordCount));
    };
    // A dynamic cursor isn't available, so the nearest one, a keyset, is given.
    EXPECT_EQ(given("SELECT * FROM t", {.type = CursorType::Dynamic}),
              std::tuple(CursorType::Keyset, LockType::Optimistic, true, 4));
    // A forward-only cursor can't know its length and reports -1, and it has no bookmarks.
    EXPECT_EQ(given("SELECT * FROM t", {.type = CursorType::ForwardOnly}),
              std::tuple(CursorType::ForwardOnly, LockType::Optimistic, false, -1));
    // On the client side the cursor is static whatever was asked for, and the pessimistic lock
    // becomes an optimistic one.
    EXPECT_EQ(
        given("SELECT * FROM t", {CursorLocation::Client, CursorType::ForwardOnly, LockType::Pessimistic}),
        std::tuple(CursorType::Static, LockType::Optimistic, true, 4));
    // Rows merged by DISTINCT can't be traced back to single rows of the table, so the result is
    // read-only. The limit cuts the 4 names to 2.
    EXPECT_EQ(given("SELECT DISTINCT name FROM t", {.maxRecords = 2}),
              std::tuple(CursorType::Keyset, LockType::ReadOnly, true, 2));
}

TEST_P(AdoRecordset, BookmarksSurviveAddsAndDeletes) {
    CreateNumbers(database);
    const auto rows = Open(*connection, "SELECT * FROM t ORDER BY id");
    Check(rows->MoveNext());
    const Variant second = Get(*rows, &Recordset::get_Bookmark);
    Check(rows->MoveNext());
    const Variant third = Get(*rows, &Recordset::get_Bookmark);
    // The new row goes to the end of the open recordset, although its id would sort first.
    Add(*rows, {{"id", Int(0)}});

    Check(rows->put_Bookmark(second));
    Check(rows->Delete(ado::Affect::Current));
    // The bookmark of a deleted row can still be set; reading a value there is what fails.
    Check(rows->put_Bookmark(second));
    EXPECT_EQ(FailureOf([&] { ValueOf(*rows, "id"); }), oledb::kDeletedRow);
    Check(rows->put_Bookmark(third));
    // The third row has moved up to position 2, and its bookmark still finds it.
    EXPECT_EQ(Get(*rows, &Recordset::get_AbsolutePosition), 2);
    Check(rows->MovePrevious());
    // The open recordset keeps its own order with 0 last, while a new query on the table sorts it
    // first.
    EXPECT_THAT(RemainingIds(*rows), ElementsAre(1, 3, 4, 0));
    EXPECT_THAT(database.Lines("SELECT id FROM t ORDER BY id"), ElementsAre("0", "1", "3", "4"));
}

TEST_P(AdoRecordset, DeletedRowsStayWhereTheProviderKeepsThem) {
    CreateNumbers(database);
    // Must be set before connecting. The connection of the fixture is open already, which is why
    // the test makes another.
    const CScopedPersonality holes(
        [](Personality& personality) { personality.server->keepsDeletedRows = true; });
    const auto rows = Open(*Connect(database.ConnectionString()), "SELECT * FROM t ORDER BY id");
    Check(rows->Delete(ado::Affect::Current));
    // Leaves the deleted row and comes back, to show that it still holds the first place and
    // wasn't skipped.
    Check(rows->MoveLast());
    Check(rows->MoveFirst());
    EXPECT_EQ(Get(*rows, &Recordset::get_Status), OptionBits(ado::RecordStatus::DbDeleted));
    EXPECT_EQ(rows->Delete(ado::Affect::Current), oledb::kDeletedRow);
}

TEST_P(AdoRecordset, ANewRowBecomesCurrentWithItsIdentityAndDefaults) {
    // The {identity} mark is filled in with the wording of the engine before the statement runs.
    database.Execute(
        "CREATE TABLE t (id {identity}, name VARCHAR(10) DEFAULT 'none', n INTEGER, twice INTEGER GENERATED "
        "ALWAYS AS (n * 2) STORED)");
    database.Execute("INSERT INTO t (n) VALUES (1), (2)");
    // The limit applies to the rows that are fetched and doesn't stop new ones from being added.
    const auto rows = Open(*connection, "SELECT * FROM t", {.maxRecords = 1});
    Add(*rows, {});
    // Two rows exist in the table though only one was fetched, so the new one gets 3. It is read
    // back without moving, as the added row is now the current one.
    EXPECT_EQ(ValueOf(*rows, "id").lVal, 3);
    EXPECT_EQ(ValueOf(*rows, "name").GetText(), u"none");
    Update(*rows, {{"n", Int(21)}});
    // The database computes this column, so the row must have been read again after the update: 21
    // * 2 = 42.
    EXPECT_EQ(ValueOf(*rows, "twice").lVal, 42);
    // A null that was set explicitly is written as null and not replaced by the default 'none',
    // unlike the name left out above.
    Add(*rows, {{"id", Int(70)}, {"name", Variant::Null()}});
    EXPECT_THAT(database.Lines("SELECT * FROM t WHERE id > 2 ORDER BY id"),
                ElementsAre("3|none|21|42", "70|NULL|NULL|NULL"));
}

TEST_P(AdoRecordset, ANewRowIsCountedAndReadsEmptyUntilItIsGivenValues) {
    CreateNumbers(database);
    const auto rows = Open(*connection, "SELECT * FROM t");
    // Empty arguments must work like missing ones when a row is begun.
    const Variant empty;
    Check(rows->AddNew(empty, empty));
    EXPECT_EQ(Get(*rows, &Recordset::get_RecordCount), 5);
    // A value not yet given is Empty, which differs from a Null that was set on purpose.
    EXPECT_EQ(ValueOf(*rows, "id").vt, VarType::Empty);
    Check(FieldOf(*rows, "name")->put_Value(Variant::Null()));
    EXPECT_EQ(ValueOf(*rows, "name").vt, VarType::Null);
    Check(rows->CancelUpdate());
    EXPECT_EQ(Get(*rows, &Recordset::get_RecordCount), 4);
    Add(*rows, {{"id", Int(5)}});
    EXPECT_EQ(Get(*rows, &Recordset::get_RecordCount), 5);
    // Once the row is written, the name that was left out reads as the Null now in the table.
    EXPECT_EQ(ValueOf(*rows, "name").vt, VarType::Null);
}

TEST_P(AdoRecordset, ItsFieldsAreOneCollectionThatEmptiesWhenItCloses) {
    CreateNumbers(database);
    const auto rows = Create<Recordset>(ado::kRecordsetClass);
    // Taken before the recordset is opened, and expected to be the same object through each
    // opening and closing.
    const auto fields = Get(*rows, &Recordset::get_Fields);
    EXPECT_EQ(Get(*fields, &ado::Collection::get_Count), 0);
    const auto open = [&](const char* sql) {
        Check(rows->Open(Text(sql), Variant::FromObject(connection.Get()), CursorType::Keyset,
                         LockType::Optimistic, ado::CommandType::Text));
    };
    open("SELECT * FROM t");
    // Compares the pointers, so an equal but separate collection wouldn't do.
    EXPECT_EQ(Get(*rows, &Recordset::get_Fields).Get(), fields.Get());
    EXPECT_EQ(Get(*fields, &ado::Collection::get_Count), 2);
    Check(rows->Close());
    EXPECT_EQ(Get(*fields, &ado::Collection::get_Count), 0);
    open("SELECT name FROM t");
    EXPECT_EQ(Get(*rows, &Recordset::get_Fields).Get(), fields.Get());
    EXPECT_EQ(Get(*ItemOf<ado::Field>(*fields, Int(0)), &ado::Field::get_Name), "name");
}

TEST_P(AdoRecordset, AClosedOneSaysSoBeforeItLooksAtTheArguments) {
    const auto rows = Create<Recordset>(ado::kRecordsetClass);
    const Variant empty;
    EXPECT_EQ(rows->put_Bookmark(empty), ResultOf(ErrorNumber::ObjectClosed));
    EXPECT_EQ(rows->AddNew(empty, empty), ResultOf(ErrorNumber::ObjectClosed));
    // On an open recordset the same call gives kNotImplemented, as checked below, so the closed
    // state has to be tested first.
    EXPECT_EQ(rows->AddNew(Text("id"), Int(1)), ResultOf(ErrorNumber::ObjectClosed));

    CreateNumbers(database);
    const auto open = Open(*connection, "SELECT * FROM t");
    EXPECT_EQ(open->put_Bookmark(empty), ResultOf(ErrorNumber::InvalidArgument));
    EXPECT_EQ(open->AddNew(Text("id"), Int(1)), com::kNotImplemented);
}

TEST_P(AdoRecordset, WithoutAKeyOnlyOneOfTwoEqualRowsIsWritten) {
    // Column c is unique but stays null in the rows, so it can't tell them apart. The fraction has
    // 17 digits, and a rounded value wouldn't find its row again.
    database.Execute("CREATE TABLE t (a INTEGER, b DOUBLE PRECISION, c VARCHAR(5) UNIQUE)");
    database.Execute(
        "INSERT INTO t (a, b) VALUES (1, 0.12345678901234567), (1, 0.12345678901234567), (1, "
        "0.12345678901234567)");
    const auto rows = Open(*connection, "SELECT * FROM t");
    // Writes the value that is already there. No data changes, and this must not be taken for a
    // row that has vanished.
    Update(*rows, {{"a", Int(1)}});
    // Three equal rows match, but just one may become 2. The deletion that follows takes one of
    // the other two, which leaves 1 and 2.
    Update(*rows, {{"a", Int(2)}});
    Check(rows->MoveNext());
    Check(rows->Delete(ado::Affect::Current));
    EXPECT_THAT(database.Lines("SELECT a FROM t ORDER BY a"), ElementsAre("1", "2"));

    // The rows are removed behind the recordset's back. It can still move among those it knows,
    // but a deletion finds nothing to delete and reports a changed row.
    database.Execute("DELETE FROM t");
    Check(rows->MoveLast());
    EXPECT_EQ(rows->Delete(ado::Affect::Current), oledb::kRowChanged);
}

TEST_P(AdoRecordset, ARefusedWriteLeavesTheTransactionUsable) {
    CreateNumbers(database);
    database.Execute(
        "CREATE TABLE child (id INTEGER NOT NULL CHECK (id > 0), parent INTEGER REFERENCES t (id))");
    int32_t level = 0;
    // All the refusals below happen inside this transaction, and the commit at the end must still
    // work.
    Check(connection->BeginTrans(&level));
    const auto parents = Open(*connection, "SELECT * FROM t ORDER BY id");
    const auto children = Open(*connection, "SELECT * FROM child");
    Add(*children, {{"id", Int(1)}, {"parent", Int(1)}});

    EXPECT_EQ(parents->Delete(ado::Affect::Current), oledb::kIntegrityViolation);
    // Id 2 belongs to another row. The failed update leaves the edit pending, so closing is
    // refused until it is cancelled.
    EXPECT_EQ(FailureOf([&] { Update(*parents, {{"id", Int(2)}}); }), oledb::kIntegrityViolation);
    EXPECT_EQ(parents->Close(), ResultOf(ErrorNumber::IllegalOperation));
    Check(parents->CancelUpdate());
    // Cancelling brings back the value from before the edit.
    EXPECT_EQ(ValueOf(*parents, "id").lVal, 1);
    // Three ways to fail: no id breaks NOT NULL, 0 breaks the check, and parent 9 doesn't exist.
    for (const Assignments& broken :
         {Assignments{}, {{"id", Int(0)}}, {{"id", Int(2)}, {"parent", Int(9)}}}) {
        EXPECT_EQ(FailureOf([&] { Add(*children, broken); }), oledb::kIntegrityViolation);
        Check(children->CancelUpdate());
    }

    Add(*children, {{"id", Int(3)}});
    Check(connection->CommitTrans());
    // Only the good rows from before and after the refusals are there.
    EXPECT_THAT(database.Lines("SELECT * FROM child ORDER BY id"), ElementsAre("1|1", "3|NULL"));
}

}  // namespace
}  // namespace ov::test
