// A provider that refuses a type of parameter gets such values in the text.
#include "sql_fixture.h"

namespace ov::testbed {
namespace {

using ado::DataType;

// The three columns take an integer, a text and a binary value, so the statements show for each
// type whether it was bound or written out.
class ParameterRetries : public SqlFixture {
protected:
    ParameterRetries() { database.Execute("CREATE TABLE t (n INTEGER, s VARCHAR(9), b {blob})"); }

    // The texts that the provider was given for one insert.
    std::vector<std::string> TextsSentBy(SqlConnection& sql) {
        // The log starts right before the insert, so it holds the attempts of this insert alone.
        // The outcome goes to the member error, which the next call replaces.
        const CCallLog log;
        error = ErrorOf([&] { sql.Execute("INSERT INTO t VALUES (?,?,?)", {1, "a", Value::Binary("z")}); });
        std::vector<std::string> texts = log.GetStatements();
        for (std::string& text : texts) {
            // What differs between engines is cut away: everything before the first parenthesis,
            // then blanks and the N before a national literal. So "INSERT INTO t VALUES (?, N'a',
            // ?)" becomes "(?,'a',?)".
            text.erase(0, text.find('('));
            std::erase_if(text, [](char character) { return character == ' ' || character == 'N'; });
        }
        return texts;
    }

    ModuleError error;
};
OV_RUN_ON_EACH_ENGINE(ParameterRetries);

TEST_P(ParameterRetries, TheConnectionRemembersTheTypeThatHelped) {
    RefuseParameters({DataType::Integer});
    SqlConnection sql = Connect();
    // The first insert writes out one more type after each refusal: the text, which does not help,
    // then the integer, which does. The second insert starts with the integer alone written out,
    // and the text is bound again.
    EXPECT_THAT(TextsSentBy(sql), ElementsAre("(?,?,?)", "(?,'a',?)", "(1,'a',?)"));
    EXPECT_THAT(TextsSentBy(sql), ElementsAre("(1,?,?)"));
    EXPECT_THAT(database.Lines("SELECT * FROM t"), ElementsAre("1|a|7A", "1|a|7A"));
}

TEST_P(ParameterRetries, BinaryValuesAreNeverWrittenIntoTheText) {
    RefuseParameters({DataType::LongVarBinary});
    SqlConnection sql = Connect();
    // The binary value stays a question mark in the last attempt too, so the insert fails. As no
    // type helped, nothing is remembered, and the second round goes through the same three texts.
    for (int round = 0; round < 2; ++round)
        EXPECT_THAT(TextsSentBy(sql), ElementsAre("(?,?,?)", "(?,'a',?)", "(1,'a',?)"));
    EXPECT_EQ(ErrorId{error.id}, ErrorId::OpenRecordsetFailed);
    EXPECT_THAT(error.what(), HasSubstr("The type of a parameter is not supported."));
}

TEST_P(ParameterRetries, OtherFailuresAreRetriedOnlyWhereTheyMayHideARefusal) {
    SqlConnection sql = Connect();
    // The fault strikes the first opening only. With the MySQL dialect a second attempt follows
    // and stores the row; elsewhere the insert ends with the first failure and the table stays
    // empty.
    const CScopedFault fault({.member = "Recordset.Open"});
    const bool retries = database.bHas(Quirk::MySqlDialect);
    EXPECT_EQ(TextsSentBy(sql).size(), retries ? 2u : 1u);
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t"), retries ? "1" : "0");
}

TEST_P(ParameterRetries, AValueInTheTextShiftsNoLaterParameter) {
    // Only 'ac' meets both conditions: 'ab' has the wrong number and 'x' the wrong text. A value
    // bound to the other's place would not find it.
    database.Execute("INSERT INTO t (n, s) VALUES (1, 'ab'), (2, 'ac'), (2, 'x')");
    Session session(host.Driver(), database.Settings());
    const CCallLog log;
    DataFile rows(session,
                  Parsed("SELECT s FROM t WHERE s LIKE :pattern AND n = :n", {{"pattern", "a%"}, {"n", 2}}));
    ASSERT_TRUE(rows.First());
    EXPECT_EQ(rows.Row(), "ac");
    // As many parameters as command texts means one for each text, so one of the two values was
    // written out and the other bound.
    EXPECT_EQ(log.nCount("Parameters.Append"), log.nCount("Command.put_CommandText"));
}

TEST(KnownProviders, GetSomeValuesInTheTextFromTheStart) {
    // The text that each provider must get at the first attempt. SQL Server has the truth value
    // and the decimal written out, Oracle the truth value alone, and Jet has everything bound.
    const std::pair<const char*, const char*> cases[] = {
        {kSqlServerProvider, "SELECT 1, 2.5, ?"},
        {kOracleProvider, "SELECT 1, ( ? ), ( ? )"},
        {kJetProvider, "SELECT ?, ?, ?"},
    };
    const auto squeezed = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    const Host host;
    for (const auto& [provider, sent] : cases) {
        const TestDatabase database(provider);
        SqlConnection sql(host.Driver(), database.Settings());
        // Begun after the connection is open, so that the list holds this one statement. A second
        // entry would mean that the provider had to refuse first.
        const CCallLog log;
        EXPECT_THAT(sql.Execute("SELECT ?, ?, ?", {true, Value::Decimal("2.5"), "x"}).Lines(),
                    ElementsAre("1|2.5|x"));
        EXPECT_THAT(log.GetStatements(), ElementsAre(testing::ResultOf(squeezed, squeezed(sent))))
            << provider;
    }
}

TEST(KnownProviders, StillGetTheTextsOfSearchesAsParameters) {
    const Host host;
    TestDatabase database(kSqlServerProvider);
    database.Execute("CREATE TABLE t (name VARCHAR(9) PRIMARY KEY)");
    database.Execute("INSERT INTO t VALUES ('needle')");
    Session session(host.Driver(), database.Settings());
    DataFile file(session, "t");
    // Begun before the filter is set, so every statement of the search is checked: the text
    // searched for travels as a parameter and is not found in any of them.
    const CCallLog log;
    file.Filter("name", {Value("needle")}, {});
    EXPECT_TRUE(file.First("name"));
    EXPECT_THAT(log.GetStatements(), testing::Each(AllOf(HasSubstr("?"), Not(HasSubstr("needle")))));
}

}  // namespace
}  // namespace ov::testbed
