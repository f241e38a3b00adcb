/*
 * Checks connections and what depends on them: transactions, error reporting, access modes, schema
 * listings, connection strings and use from several threads. Statements go in through ADO, and the
 * test database then reads the result from outside, which shows what has been committed. The last
 * test injects faults and a call log, which work for as long as their objects are in scope.
 */
#include <thread>

#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

using testing::HasSubstr;

using AdoConnection = AdoOnEachEngine;
OV_RUN_ON_EACH_ENGINE(AdoConnection);

// The references keep these errors alive even if a later failure refills the collection.
std::vector<Ref<ado::Error>> ErrorsOf(ado::Connection& connection) {
    return ItemsOf<ado::Error>(*Get(connection, &ado::Connection::get_Errors));
}

TEST_P(AdoConnection, TransactionsNestAndAreHiddenUntilCommitted) {
    CreateNumbers(database);
    int32_t level = 0;
    // BeginTrans reports the depth it has reached, so the nested call below gives 2.
    Check(connection->BeginTrans(&level));
    Open(*connection, "DELETE FROM t WHERE id = 1");
    Check(connection->BeginTrans(&level));
    EXPECT_EQ(level, 2);
    Open(*connection, "DELETE FROM t");
    // Undoes the inner level only. The deletion of row 1 belongs to the outer level and stays
    // pending.
    Check(connection->RollbackTrans());
    // One level is still open, and closing is refused instead of deciding its fate.
    EXPECT_EQ(connection->Close(), ResultOf(ErrorNumber::InTransaction));
    // The database looks from outside the transaction and sees 4 rows until the commit, then 3.
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "4");
    Check(connection->CommitTrans());
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "3");
    EXPECT_EQ(connection->CommitTrans(), oledb::kNoTransaction);

    {
        // This connection goes out of scope inside a transaction. Its deletion has to be rolled
        // back and its locks released, or the next statement would block or find nothing: 3 rows
        // less row 2 leaves 2.
        const auto abandoned = Connect(database.ConnectionString());
        Check(abandoned->BeginTrans(&level));
        Open(*abandoned, "DELETE FROM t");
    }
    Open(*connection, "DELETE FROM t WHERE id = 2");
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "2");
}

TEST_P(AdoConnection, AFailureRefillsTheErrorsAndTheThreadsInformation) {
    CreateNumbers(database);
    // Three different failures follow each other on one connection. The collection must end up
    // with the error of the last one alone, hence the size of 1 below.
    EXPECT_EQ(FailureOf([&] { Open(*connection, "SELEKT 1"); }), oledb::kErrorsInCommand);
    EXPECT_EQ(FailureOf([&] { Open(*connection, "SELECT * FROM t WHERE id = ?"); }),
              oledb::kParameterNotOptional);
    // The text of the exception is checked as well as the collection, because the two reach the
    // caller by different ways.
    EXPECT_THAT([&] { Open(*connection, "SELECT * FROM absent"); },
                testing::ThrowsMessage<AdoError>(HasSubstr("absent")));
    const auto errors = ErrorsOf(*connection);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(Get(*errors[0], &ado::Error::get_Number), oledb::kNoTable);
    EXPECT_THAT(Get(*errors[0], &ado::Error::get_Description), HasSubstr("absent"));
}

TEST_P(AdoConnection, ReadModeRefusesWritesAndClosingEndsRecordsets) {
    CreateNumbers(database);
    // Mode can be set only while a connection is closed, so the one from the fixture is closed and
    // opened again.
    Check(connection->Close());
    Check(connection->put_Mode(ado::ConnectMode::Read));
    Check(
        connection->Open(Bstr(database.ConnectionString()).Get(), nullptr, nullptr, ado::kOptionUnspecified));
    EXPECT_EQ(FailureOf([&] { Open(*connection, "DELETE FROM t"); }), oledb::kPermissionDenied);
    const auto rows = Open(*connection, "SELECT * FROM t");
    // A command that writes is refused by the provider, while a recordset of a read-only
    // connection doesn't offer the deletion at all, so the codes differ.
    EXPECT_EQ(rows->Delete(ado::Affect::Current), ResultOf(ErrorNumber::FeatureNotAvailable));

    // Taken while the recordset is open. After the close the field object still exists but has
    // nothing behind it, and it answers with another error than the recordset.
    const auto field = FieldOf(*rows, "id");
    Check(connection->Close());
    EXPECT_EQ(rows->MoveNext(), ResultOf(ErrorNumber::ObjectClosed));
    EXPECT_EQ(FailureOf([&] { Get(*field, &ado::Field::get_Value); }), ResultOf(ErrorNumber::ObjectNotSet));
}

TEST_P(AdoConnection, TheQuotesAndTypesOfItsSchemasWorkInSql) {
    Ref<ado::Recordset> rows;
    std::string quote;
    Check(connection->OpenSchema(ado::Schema::DbInfoLiterals, Variant::Missing(), Variant::Missing(),
                                 rows.Out()));
    // Finds the opening quote this provider announces, so the SQL below needs no knowledge of the
    // engine.
    for (; !bIsEof(*rows); Check(rows->MoveNext())) {
        if (ValueOf(*rows, "Literal").lVal == OptionBits(oledb::Literal::QuotePrefix))
            quote = ToUtf8(ValueOf(*rows, "LiteralValue").GetText());
    }
    Check(connection->OpenSchema(ado::Schema::ProviderTypes, Variant::Missing(), Variant::Missing(),
                                 rows.Out()));
    // Stops at the first long type. If there were none, reading past the last row would throw, so
    // the loop can't run forever.
    while (!ValueOf(*rows, "IS_LONG").boolVal)
        Check(rows->MoveNext());

    // Inside quotes the semicolon must not end the statement and the question mark must not count
    // as a parameter.
    const std::string name = quote + "odd; name?" + quote;
    Open(*connection,
         "CREATE TABLE " + name + " (" + name + " " + ToUtf8(ValueOf(*rows, "TYPE_NAME").GetText()) + ")");
    // A field goes by its bare name; the quotes belong to SQL only.
    Add(*Open(*connection, "SELECT * FROM " + name), {{"odd; name?", Text("x")}});
    EXPECT_EQ(database.Line("SELECT * FROM \"odd; name?\""), "x");
}

TEST_P(AdoConnection, EightThreadsWorkSideBySide) {
    if (kIs32Bit)
        GTEST_SKIP() << "Where Wine runs on an emulated processor, even idle threads crash it.";
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    const CCallLog log;
    std::vector<std::thread> threads;
    for (int32_t thread = 0; thread < 8; ++thread) {
        // The number is captured by value because the loop goes on changing it. The rest is
        // captured by reference and has to outlive the threads.
        threads.emplace_back([&, thread] {
            const CAdoClasses classes;
            const auto own = Connect(database.ConnectionString());
            // The ids don't overlap: thread 0 writes 0 to 4, thread 7 writes 35 to 39, 40 rows in
            // all.
            for (int32_t row = 0; row < 5; ++row)
                Add(*Open(*own, "SELECT * FROM t"), {{"id", Int(thread * 5 + row)}});
        });
    }
    // Needed before counting, and also because destroying a thread that wasn't joined ends the
    // program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "40");
    // One log gathers the calls of all the threads.
    EXPECT_EQ(log.nCount("Recordset.Update"), 40U);
}

TEST(AdoCommand, StartsWithoutTextAndTakesOnlyTypesOfCommand) {
    const CAdoClasses classes;
    const auto command = Create<ado::Command>(ado::kCommandClass);
    // Read by hand and not through Get, which would turn the string into text and hide whether the
    // pointer is null.
    com::BSTR text = nullptr;
    Check(command->get_CommandText(&text));
    EXPECT_EQ(text, nullptr);
    Check(command->put_CommandType(ado::CommandType::Text));
    Check(command->put_CommandType(ado::CommandType::Unspecified));
    for (const int32_t number : {0, 3, 16, -2})
        EXPECT_EQ(command->put_CommandType(static_cast<ado::CommandType>(number)),
                  ResultOf(ErrorNumber::InvalidArgument))
            << number;
}

TEST(AdoConnectionString, NamesAProviderASourceAndALogin) {
    const TestDatabase database;
    DataSource guarded = database.Source();
    // The login holds a separator and the password both kinds of quotes, so they survive in a
    // connection string only with correct quoting.
    guarded.user = "a;b";
    guarded.password = "it's \"x\"";
    const CRegisteredDataSource registered("guarded", guarded);

    // Covers, among others, an empty part between two semicolons, spaces around the equals sign
    // and a source name in capitals. Within single quotes a doubled one stands for itself, so
    // 'it''s "x"' means it's "x". Without quotes, a;b breaks into a user a and a part b that has
    // no value, which is an invalid argument.
    const std::pair<std::string, com::HResult> cases[] = {
        {"Data source=" + database.Source().database, com::kOk},
        {"Provider=microsoft.jet.oledb.3.51;Extended Properties=dBase IV;;Data Source = " +
             database.Source().database,
         com::kOk},
        {"Data source=GUARDED;user id=\"a;b\";password='it''s \"x\"'", com::kOk},
        {"Data source=guarded;user id='a;b';password=other", oledb::kAuthenticationFailed},
        {"Data source=guarded;user id=a;b", com::kInvalidArgument},
        {"Data source=unregistered", com::kFail},
        {"Data source=" + database.Source().database + ".absent", com::kFail},
        {"Provider=Absent;Data source=guarded", ResultOf(ErrorNumber::ProviderNotFound)},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FailureOf([&] { Connect(entry.first); }), entry.second) << entry.first;
}

TEST(AdoFaults, TheChosenCallFailsAndDoesNothingElse) {
    TestDatabase database;
    CreateNumbers(database);
    const auto connection = Connect(database.ConnectionString());
    const CCallLog log;
    // Counts just the calls that match both the member and the text, and strikes at the second of
    // them.
    const CScopedFault fault({.member = "Recordset.Open",
                              .textContains = "DELETE",
                              .nth = 2,
                              .result = oledb::kBadType,
                              .errors = {{"first"}, {"second", "40001", 1205}}});

    // This is the first match; the SELECT that follows opens a recordset too but has no DELETE in
    // it, so the fault must not have fired yet.
    Open(*connection, "DELETE FROM t WHERE id = ?", {.parameters = {Int(1)}});
    Open(*connection, "SELECT * FROM t");
    EXPECT_FALSE(fault.bHasFired());
    // The second match fails without touching the table: of 4 rows only 1 and 2 are deleted in the
    // end, by the statements before and after.
    EXPECT_EQ(FailureOf([&] { Open(*connection, "DELETE FROM t"); }), oledb::kBadType);
    EXPECT_EQ(Get(*ErrorsOf(*connection).at(1), &ado::Error::get_NativeError), 1205);
    Open(*connection, "DELETE FROM t WHERE id = 2");
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), "2");
    // The statement that failed is logged like the others.
    EXPECT_THAT(log.GetStatements(), ElementsAre("DELETE FROM t WHERE id = ?", "SELECT * FROM t",
                                                 "DELETE FROM t", "DELETE FROM t WHERE id = 2"));

    const CScopedFault exception({.member = "Connection.Close", .throws = true});
    // With throws set, the call raises a C++ exception instead of returning a result.
    EXPECT_THROW(connection->Close(), std::runtime_error);
    // Only the connection is left, so the failures above leaked no recordset, field or error.
    EXPECT_EQ(nLiveAdoObjects(), 1U);
}

}  // namespace
}  // namespace ov::test
