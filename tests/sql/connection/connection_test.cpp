/*
 * Runs a scripted connection through settings, transactions, locks and error details, and checks
 * the SQL it sends or the values it reports. The fixture's connection records statements in
 * script.sent, and script.refused names the statement that is to fail. The password tests need no
 * connection: they compare text before and after masking. MaskPasswords finds passwords by their
 * keys, while CConnectionPasswords collects known passwords first and then hides them wherever
 * they turn up in other text.
 */
#include "foundation/text/text_helpers.h"
#include "sql/connection/passwords.h"
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Connection : public ScriptedDatabaseTest {
protected:
    const ov::ConnectionSettings& Settings(const testbed::ConnectionSettings& given) {
        return Connect(DatabaseKind::Unknown, given).GetSettings();
    }

    // "+a" begins, "=a" commits and "-a" rolls back. Gives what was sent, with each failure in its place.
    std::string Play(std::string_view steps) {
        // The connection lives for the whole play, so open transactions carry over from step to
        // step. Errors and sent statements are cleared before each step, so that the outcome shows
        // only what that step caused.
        CConnectionBase& connection = Connect();
        std::string outcome;
        const CWideString wide = Widen(steps);
        for (const TextView step : SplitText(wide, u" ")) {
            errors->Reset();
            script.sent.clear();
            // The name may be empty: "-" and "=" alone act on the innermost open transaction.
            const TextView name = step.substr(1);
            const bool done = step[0] == u'+'   ? connection.bBeginTransaction(name, errors)
                              : step[0] == u'=' ? connection.bCommitTransaction(name, errors)
                                                : connection.bRollbackTransaction(name, errors);
            for (const std::string& sql : script.sent)
                outcome += sql + ", ";
            outcome += done ? "" : Failure() + ", ";
        }
        return outcome + (connection.bInTransaction() ? "open" : "none");
    }
};

TEST_F(Connection, SettingsAreCutOutOfWhatTheProviderGets) {
    // Keys match in any case and with spaces around them. The text's timeout of 7 beats the host's
    // 30, while the command timeout, absent from the text, stays 40. "soon" is no number and gives
    // 0, and the cache size needs more than 32 bits.
    const auto& settings = Settings({
        .extendedInfo =
            "ov connection timeout = 7 ;Mode=Read;OV Cache Size=5000000000;OV Cursor Location=server;"
            "OV RECORD LOCK=WITH (ROWLOCK);OV Lock Timeout=soon;OV Unicode Support=0",
        .connectionTimeout = 30,
        .commandTimeout = 40,
    });
    EXPECT_THAT(Narrow(settings.extendedInfo), testing::AnyOf("Mode=Read", "Mode=Read;"));
    EXPECT_EQ(settings.connectionTimeout, 7);
    EXPECT_EQ(settings.commandTimeout, 40);
    EXPECT_EQ(settings.lockTimeout, 0);
    EXPECT_EQ(settings.cacheSize, 5'000'000'000);
    EXPECT_EQ(settings.cursorLocation, CursorLocationSetting::Server);
    EXPECT_EQ(settings.unicodeSupport, 0);
    EXPECT_EQ(Narrow(settings.recordLock), "WITH (ROWLOCK)");
}

TEST_F(Connection, TheHostFillsInWhatTheTextLeavesOut) {
    const auto clientCursor = Flags<ConnectionOption>::FromBits(2);
    // A key without a value counts as left out, so the host's 9 stands. An unknown value such as
    // KEYSET does not: it gives Default even though the host asked for a client cursor.
    EXPECT_EQ(Settings({.extendedInfo = "OV Cache Size=", .cacheSize = 9}).cacheSize, 9);
    EXPECT_EQ(Settings({.cacheSize = 9, .kind = 3}).cacheSize, IConnection::kAutomaticCacheSize);
    EXPECT_EQ(Settings({.options = clientCursor}).cursorLocation, CursorLocationSetting::Client);
    EXPECT_EQ(Settings({.extendedInfo = "OV Cursor Location=KEYSET", .options = clientCursor}).cursorLocation,
              CursorLocationSetting::Default);

    const auto Catalog = [&](const testbed::ConnectionSettings& given) {
        return Narrow(Connect({}, given).pszGetInitialCatalog());
    };
    // The catalog is taken from the extended info first, then from the provider text, and from the
    // database field only when neither names one.
    EXPECT_EQ(
        Catalog({.provider = "P;Initial Catalog=b", .database = "c", .extendedInfo = "Initial Catalog=a"}),
        "a");
    EXPECT_EQ(Catalog({.provider = "P;Initial Catalog=b", .database = "c"}), "b");
    EXPECT_EQ(Catalog({.database = "c"}), "c");
}

TEST_F(Connection, TransactionChains) {
    // Names match in any case. Only the innermost transaction can be committed, so "=a" with b
    // still open sends nothing and gives error 10. A rollback also takes everything begun inside:
    // "-b" after a, b and c sends two ROLLBACKs and leaves a open. With two transactions named a,
    // the inner one is meant. A rollback after the commit of the same name succeeds and sends
    // nothing.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"=a -a", "error 9, error 9, none"},
        {"+a +b =B =A", "BEGIN, BEGIN, COMMIT, COMMIT, none"},
        {"+a +b =a", "BEGIN, BEGIN, error 10, open"},
        {"+a +b - +c = =", "BEGIN, BEGIN, ROLLBACK, BEGIN, COMMIT, COMMIT, none"},
        {"+a +b +c -b", "BEGIN, BEGIN, BEGIN, ROLLBACK, ROLLBACK, open"},
        {"+a +b -a", "BEGIN, BEGIN, ROLLBACK, ROLLBACK, none"},
        {"+a +a -a", "BEGIN, BEGIN, ROLLBACK, open"},
        {"+a -c =c", "BEGIN, error 9, error 0, open"},
        {"+a =a -a", "BEGIN, COMMIT, none"},
    };
    for (const auto& [steps, outcome] : cases)
        EXPECT_EQ(Play(steps), outcome) << steps;
}

TEST_F(Connection, AFailedCommitCanStillBeRolledBack) {
    // A refused COMMIT keeps the transaction on the chain, so the rollback still reaches the
    // server; a refused BEGIN never puts one there.
    script.refused = "COMMIT";
    EXPECT_EQ(Play("+a =a -a"), "BEGIN, COMMIT, error 0, ROLLBACK, none");
    script.refused = "BEGIN";
    EXPECT_EQ(Play("+a"), "BEGIN, error 0, none");
}

TEST_F(Connection, LocksTakeOneNameAndAMode) {
    ScriptedConnection& connection = Connect();
    connection.SetQuoteChars(u"`", u"`");
    // The last name holds a line break inside its quotes. A server that reads # as the start of a
    // comment would end that comment at the break and run the rest as a statement.
    for (const TextView refused :
         {u"", u"t; DROP TABLE u", u"t, u", u"`t", u"t /* */", u"`t`x", u"#t.`\n; DROP TABLE u; -- `"})
        EXPECT_FALSE(connection.bLockTable(refused, errors)) << Narrow(refused);
    EXPECT_TRUE(connection.bLockTable(u"s.`a;b` IN EXCLUSIVE MODE", errors));
    // The final semicolon and comment have to go, or FOR UPDATE would land behind them and have no
    // effect.
    EXPECT_TRUE(connection.bLockForUpdate(u"SELECT 1; -- why", errors));
    EXPECT_THAT(script.sent, ElementsAre("LOCK TABLE s.`a;b` IN EXCLUSIVE MODE", "SELECT 1 FOR UPDATE"));

    // MySQL takes -- as a comment only when whitespace follows, so 5--1 is arithmetic and stays,
    // while the # comment is cut off.
    EXPECT_TRUE(Connect(DatabaseKind::MySql).bLockForUpdate(u"SELECT a FROM t WHERE a = 5--1 # why", errors));
    EXPECT_EQ(script.sent.back(), "SELECT a FROM t WHERE a = 5--1 FOR UPDATE");
}

TEST_F(Connection, AnErrorTellsOfItsConnectionButNotItsPassword) {
    // The password is given in three places: inside the provider text, inside the data source and
    // in its own field. The debug text must keep the rest of the data source.
    CXError error;
    Connect({}, {.provider = "P;Password=secret",
                 .dataSource = "DSN=shop;PWD=secret",
                 .user = "ann",
                 .password = "secret",
                 .commandTimeout = 1234})
        .AddInfoToError(error);
    EXPECT_THAT(Narrow(error.pszGetDebugInfo()),
                testing::AllOf(HasSubstr("DSN=shop"), HasSubstr("ann"), HasSubstr("1234"),
                               HasSubstr("UTF-16"), Not(HasSubstr("-1\r")), Not(HasSubstr("secret"))));
}

// A connection that knows its client and server tells them in every error, each in its own field, and the
// native library among the facts.
TEST_F(Connection, AnErrorTellsOfTheClientAndTheServerThatTheConnectionKnows) {
    CXError unknown;
    Connect().AddInfoToError(unknown);
    EXPECT_EQ(unknown.pszGetInfo(InfoField::ClientInfo), nullptr);
    EXPECT_EQ(unknown.pszGetInfo(InfoField::ServerInfo), nullptr);

    CXError known;
    ScriptedConnection& connection = Connect();
    connection.SetClientInfo(u"client 2.1", u"native.dll");
    connection.SetServerInfo(u"10.11.4");
    connection.AddInfoToError(known);
    EXPECT_EQ(Narrow(known.pszGetInfo(InfoField::ClientInfo)), "client 2.1");
    EXPECT_EQ(Narrow(known.pszGetInfo(InfoField::ServerInfo)), "10.11.4");
    EXPECT_THAT(Narrow(known.pszGetDebugInfo()), HasSubstr("native.dll\r\n"));
}

TEST(Passwords, AreMaskedHoweverTheyAreWritten) {
    // A quote opens a quoted value only at its start, so the one in a='b is plain text and the
    // next semicolon ends that value. A doubled quote or brace stays inside the value, and an
    // unclosed quote runs to the end of the text. Key-like text nested in another value is masked
    // too, but Password as a mere value is left alone.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"User=a; pwd = b c;X=1", "User=a; pwd = ***;X=1"},
        {"Jet OLEDB:Database Password=b", "Jet OLEDB:Database Password=***"},
        {R"(Password="a;""b";X=1)", "Password=***;X=1"},
        {R"(Name=a='b;PWD="it's";X=1)", "Name=a='b;PWD=***;X=1"},
        {"Name=PWD={a;Password=b}c", "Name=PWD=***"},
        {"PWD={a;}}b};X={y}", "PWD=***;X={y}"},
        {"Password='a;b", "Password=***"},
        {R"(Extended Properties="DSN=d;PWD=""a;b"";X=1";Y=2)",
         R"(Extended Properties="DSN=d;PWD=***;X=1";Y=2)"},
        {"Extended Properties=PWD=b", "Extended Properties=PWD=***"},
        {"Persist Password Info=no;Name=Password", "Persist Password Info=no;Name=Password"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(Narrow(MaskPasswords(Widen(text))), masked);
}

TEST(Passwords, AreConcealedWhereverTheyAppearInAnyCase) {
    // The passwords overlap: zab1z contains ab1, so the longer one has to be hidden whole, not as
    // z***z. Name=x PWD='a;b' can be read in two ways, as the password a;b or as one cut off at
    // the semicolon, and both forms are concealed.
    const CConnectionPasswords passwords(
        u"Ab1", {u"DSN=d;PWD={x;y}", u"P;Password=\"q\"\"r\"",
                 u"Extended Properties=\"PWD=inner\";Name=x PWD='a;b';Jet OLEDB:Database Password=zab1z"});
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ab1, AB1 and aB1", "***, *** and ***"},
        {"{x;y} q\"r [inner] PWD=ZAB1Z", "{***} *** [***] PWD=***"},
        {"Name=x PWD='a;b'", "Name=x PWD='***'"},
        {"Name=x PWD='a, and more", "Name=x PWD=***, and more"},
        {"A b1 x; y", "A b1 x; y"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Narrow(passwords.Conceal(Widen(text))), shown);
    // ConcealOptions also masks the value of a password key that was not among the known
    // passwords, here "other".
    EXPECT_EQ(Narrow(passwords.ConcealOptions(u"Server=ab1;UID=u;PWD=other")), "Server=***;UID=u;PWD=***");
    // An empty password is not collected, since it would match at every position.
    EXPECT_EQ(Narrow(CConnectionPasswords(u"", {u"PWD=;X=1"}).Conceal(u"PWD=;X=1")), "PWD=;X=1");
}

// A provider may repeat a connection string as it was written, where a quote inside a value is doubled.
TEST(Passwords, AreConcealedAlsoAsAConnectionStringQuotesThem) {
    // Each password is concealed both plain and with its quote doubled: it's also as it''s, and
    // a}b also as a}}b.
    const CConnectionPasswords passwords(u"g\";h", {u"DSN=d;PWD='it''s'", u"X=1;Password={a}}b}"});
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"password=\"g\"\";h\" and g\";h", "password=\"***\" and ***"},
        {"DSN=d;PWD='it''s' and it's", "DSN=d;PWD='***' and ***"},
        {"X=1;Password={a}}b} and a}b", "X=1;Password={***} and ***"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Narrow(passwords.Conceal(Widen(text))), shown);
}

}  // namespace
}  // namespace ov::test
