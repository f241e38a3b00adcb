// Values, names and logins that try to be something else. And no password shows anywhere.
#include <algorithm>
#include <cctype>

#include "sql_fixture.h"

namespace ov::testbed {
namespace {

using ado::DataType;

// Each test starts with a table that holds the single row 7, the target of the statements hidden
// in the inputs.
class HostileInput : public SqlFixture {
protected:
    HostileInput() {
        database.Execute("CREATE TABLE victim (id INTEGER)");
        database.Execute("INSERT INTO victim VALUES (7)");
    }
    // Runs after each test, so an input that was executed and changed the row is caught here even
    // when the test's own expectations hold.
    void TearDown() override { EXPECT_EQ(database.Line("SELECT * FROM victim"), "7"); }

    // Doubles each quote inside the name and wraps the whole in quotes, so "a with its leading
    // quote becomes """a". The tests use it to reach a table without relying on the module's own
    // quoting.
    static std::string Quoted(std::string_view name) {
        std::string quoted = "\"";
        for (const char character : name)
            quoted.append(character == '"' ? 2 : 1, character);
        return quoted + '"';
    }

    static std::string Lower(std::string text) {
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which the bytes of non-ASCII text can be where char is signed.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }
};
OV_RUN_ON_EACH_ENGINE(HostileInput);

TEST_P(HostileInput, TextsStayData) {
    const std::string texts[] = {
        "'; DELETE FROM victim; --",
        "\\'; DELETE FROM victim; -- ",
        "\\",
        "' OR '1'='1",
        "''",
        "\"`]",
        "? ?",
        "/* -- #",
        "{d '2024-01-01'}",
        "$$ $1",
        "%s%n%_",
        "ʼ’ OR 1=1",
        "x' LIMIT 1 --",
    };
    database.Execute("CREATE TABLE t (id INTEGER, v VARCHAR(40))");
    for (const bool asLiterals : {false, true}) {
        // The first pass refuses no type, so texts travel as parameters. The second refuses BStr,
        // which forces them into the statement as literals. The connection is opened after this,
        // anew for each pass.
        RefuseParameters(asLiterals ? std::vector{DataType::BStr} : std::vector<DataType>{});
        SqlConnection sql = Connect();
        // The table outlives a pass while the ids start again at 1, so rows left from the first
        // pass would answer the queries of the second.
        sql.Execute("DELETE FROM t");
        int32_t id = 0;
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + (asLiterals ? " as a literal" : ""));
            sql.Execute("INSERT INTO t (v, id) VALUES (?, ?)", {text, ++id});
            // Reading back through the database rather than through sql keeps a mistake in writing
            // from being hidden by the same mistake in reading.
            EXPECT_EQ(database.Line("SELECT v FROM t WHERE id = " + std::to_string(id)), text);
            // No blank parts the first placeholder from AND, so whatever replaces it must not run
            // into the next word. With the text "? ?" the marks inside the value must not be
            // counted as placeholders, or the 0 would go to the wrong place.
            EXPECT_THAT(sql.Execute("SELECT id, v FROM t WHERE v=?AND id>?", {text, 0}).Lines(),
                        ElementsAre(std::to_string(id) + "|" + text));
        }
    }
}

// Pasted in bare, -1 would turn "id-?" into "id--1", and the two dashes start a comment in SQL.
// Kept apart, the sum is 7 - (-1) = 8, and the second column still arrives.
TEST_P(HostileInput, ANegativeNumberStartsNoComment) {
    RefuseParameters({DataType::Integer});
    EXPECT_THAT(Connect().Execute("SELECT id-?, id FROM victim", {-1}).Lines(), ElementsAre("8|7"));
}

TEST_P(HostileInput, ATextThatNoLiteralHoldsIsRefused) {
    RefuseParameters({DataType::BStr});
    SqlConnection sql = Connect();
    // The length is given because the constructor would otherwise stop at the zero character and
    // leave just "a". The 0 = 1 in the statement keeps the row even if the text is let through.
    const std::string text("a\0b", 3);
    EXPECT_NE(ErrorOf([&] { sql.Execute("DELETE FROM victim WHERE 'a' = ? AND 0 = 1", {text}); }).id, 0u);
}

TEST_P(HostileInput, NamesStayNames) {
    const std::string names[] = {"a\"; DELETE FROM victim; --",
                                 "a`; DELETE FROM victim; #",
                                 "\"a",
                                 "`a",
                                 "[a",
                                 "it's",
                                 "what?",
                                 "victim WHERE 1=1",
                                 "select",
                                 "é\\"};
    SqlConnection sql = Connect();
    Session session(host.Driver(), database.Settings());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The table and its only column share the odd name, so describing, adding and seeking must
        // each quote it in both roles.
        database.Execute("CREATE TABLE " + Quoted(name) + " (" + Quoted(name) + " INTEGER PRIMARY KEY)");
        const Ref<ITableDescription> table = sql.Describe(name);
        ASSERT_EQ(table->nGetItemCount(), 1);
        EXPECT_EQ(Narrow(ItemAt(*table, 0)->pszGetName()), name);

        DataFile file(session, name);
        file.Add({{name, 5}});
        EXPECT_TRUE(file.Seek(name, 5));
        EXPECT_EQ(database.Line("SELECT * FROM " + Quoted(name)), "5");
    }
    EXPECT_NE(ErrorOf([&] { sql.Describe("victim; DELETE FROM victim"); }).id, 0u);
}

TEST_P(HostileInput, ALockTakesOneNameAndAMode) {
    SqlConnection sql = Connect();
    sql.Begin();
    // The log starts after Begin, so an empty list of statements proves that each text was refused
    // before anything was sent to the provider.
    const CCallLog log;
    for (const char* text : {"victim; DELETE FROM victim", "victim --", "victim /**/ WRITE", "\"victim"})
        EXPECT_TRUE(FailsWith(ErrorId::InvalidValue, [&] { sql.LockTable(text); })) << text;
    EXPECT_THAT(log.GetStatements(), IsEmpty());
    sql.Commit();
}

// The first part logs in with odd names that must arrive unchanged, or the source would refuse
// them. The second hides the right login inside another field each time: if text after a semicolon
// were read as a key of its own, admin would get in.
TEST_P(HostileInput, ALoginAddsNoKeyToTheConnectionString) {
    for (const std::string odd : {"x;Data source=elsewhere", "a\"b;c", "'a", "=a", "\"a\""}) {
        SCOPED_TRACE(odd);
        DataSource guarded = database.Source();
        guarded.user = guarded.password = odd;
        const CRegisteredDataSource source("guarded;" + odd, guarded);
        SqlConnection sql(host.Driver(), {.dataSource = source.GetName(), .user = odd, .password = odd});
        EXPECT_THAT(sql.Execute("SELECT id FROM victim").Lines(), ElementsAre("7"));
    }

    DataSource guarded = database.Source();
    guarded.user = "admin";
    guarded.password = "right";
    const CRegisteredDataSource source("guarded", guarded);
    const ConnectionSettings attempts[] = {
        {.dataSource = "guarded", .user = "guest", .password = "right;user id=admin"},
        {.dataSource = "guarded", .user = "admin;password=right"},
        {.dataSource = "guarded;user id=admin;password=right"},
        {.dataSource = "guarded", .database = ";user id=admin;password=right"},
    };
    for (const ConnectionSettings& attempt : attempts)
        EXPECT_TRUE(FailsWith(ErrorId::ConnectFailed, [&] { SqlConnection(host.Driver(), attempt); }));
}

TEST_P(HostileInput, APasswordKeepsTheBlanksAtItsEnds) {
    DataSource guarded = database.Source();
    guarded.user = "guest";
    const auto login = [&](const std::string& password) {
        return ConnectionSettings{.dataSource = "guarded", .user = "guest", .password = password};
    };
    for (const std::string password : {" lead", "trail ", "  both  "}) {
        SCOPED_TRACE("[" + password + "]");
        guarded.password = password;
        // The registration lasts for one round, so the same name can be registered again with the
        // next password. Both a statement connection and a session log in, as each must keep the
        // blanks.
        const CRegisteredDataSource source("guarded", guarded);
        EXPECT_THAT(SqlConnection(host.Driver(), login(password)).Execute("SELECT id FROM victim").Lines(),
                    ElementsAre("7"));
        Session session(host.Driver(), login(password));
        DataFile rows(session, Parsed("SELECT id FROM victim"));
        EXPECT_TRUE(rows.First());
        EXPECT_EQ(rows.Get("id").Text(), "7");
    }
    // The login is checked: the same password without its blanks is another one.
    guarded.password = " lead";
    const CRegisteredDataSource source("guarded", guarded);
    EXPECT_TRUE(FailsWith(ErrorId::ConnectFailed, [&] { SqlConnection(host.Driver(), login("lead")); }));
}

TEST_P(HostileInput, NoPasswordShowsInAnErrorOrAReport) {
    ConnectionSettings settings = database.Settings();
    settings.password = "secret1";
    *settings.provider += ";Password=secret2";
    // One password sits inside a quoted value that has keys of its own, another holds a semicolon
    // between its quotes. Cutting at the first semicolon would leave secret4 in sight. APP=visible
    // must survive, so dropping the whole text is no way out.
    settings.extendedInfo = "Extended Properties=\"DSN=x;PWD=secret3\";pwd = 'a;secret4';APP=visible";
    const auto isDiscreet = AllOf(HasSubstr(kBridgeProvider), Not(HasSubstr("secret")));

    SqlConnection sql(host.Driver(), settings);
    EXPECT_THAT(ErrorOf([&] { sql.Execute("SELECT ? FROM nowhere", {1}); }).what(), isDiscreet);
    Session session(host.Driver(), settings);
    EXPECT_THAT(session.DescribeCapabilities("victim"), AllOf(isDiscreet, HasSubstr("APP=visible")));
    EXPECT_THAT(ErrorOf([&] { session.Commit(); }).what(), Not(HasSubstr("secret")));

    settings.dataSource = "DSN=nowhere;PWD=secret5";
    const CScopedFault refusal({.member = "Connection.Open"});
    EXPECT_THAT(ErrorOf([&] { SqlConnection(host.Driver(), settings); }).what(), isDiscreet);
}

// A provider may repeat what it was given, in words and letters of its own.
TEST_P(HostileInput, NoPasswordShowsInWhatTheProviderSays) {
    ConnectionSettings settings = database.Settings();
    settings.password = "Secret1";
    *settings.provider += ";Password=Secret2";
    settings.extendedInfo = "PWD='Secret3'";
    // The text is lowered before the search because the provider may change the case of a password
    // it repeats.
    const auto isDiscreet = testing::ResultOf(&Lower, Not(HasSubstr("secret")));

    // The provider repeats the data source as it was written, a quote inside the password doubled.
    const std::pair<std::string, std::string> sources[] = {
        {"nowhere;PWD=Secret4", "'nowhere;PWD=***'"},
        {R"(nowhere;Pwd = "Se""cret4")", R"('nowhere;Pwd = "***"')"},
    };
    for (const auto& [source, shown] : sources) {
        settings.dataSource = source;
        const std::string notFound = "The data source " + shown + " was not found.";
        // The check for "cret4" is needed besides isDiscreet: a leaked Se""cret4 has quotes in its
        // middle and does not contain "secret".
        const auto hidden = AllOf(HasSubstr(notFound), isDiscreet, Not(HasSubstr("cret4")));
        EXPECT_THAT(ErrorOf([&] { SqlConnection(host.Driver(), settings); }).what(), hidden);
        EXPECT_THAT(ErrorOf([&] { Session(host.Driver(), settings).bTableExists("victim"); }).what(), hidden);
    }

    settings.dataSource = database.Settings().dataSource;
    const std::vector<ProviderError> echo = {{"Login by secret1, SECRET2 or sEcReT3 refused.", "28000"}};
    const std::string masked = "Login by ***, *** or *** refused.";
    SqlConnection sql(host.Driver(), settings);
    Session session(host.Driver(), settings);
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "in the provider's list of errors" : "with the failure itself");
        const CScopedFault refusal({.member = "Recordset.Open", .times = Fault::kAlways, .errors = echo});
        // With listed true the fault names a member that no call matches, so it does nothing.
        // Otherwise counting the errors fails, the list cannot be read, and the words come with
        // the failure itself. Both roads must mask all three passwords.
        const CScopedFault unlisted(
            {.member = listed ? "none" : "Errors.get_Count", .times = Fault::kAlways});
        EXPECT_THAT(ErrorOf([&] { sql.Execute("SELECT id FROM victim"); }).what(),
                    AllOf(HasSubstr(masked), isDiscreet));
        EXPECT_THAT(ErrorOf([&] { DataFile(session, Parsed("SELECT id FROM victim")); }).what(),
                    AllOf(HasSubstr(masked), isDiscreet));
    }
}

}  // namespace
}  // namespace ov::testbed
