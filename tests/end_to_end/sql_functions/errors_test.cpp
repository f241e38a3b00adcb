// The provider's failures, as the person who must act on them reads them.
#include <clocale>
#include <functional>

#include "foundation/scope.h"
#include "platform/registry.h"
#include "sql_fixture.h"

namespace ov::testbed {
namespace {

using Errors = SqlFixture;
OV_RUN_ON_EACH_ENGINE(Errors);

TEST_P(Errors, ARefusedStatementIsShownWithItsValuesAndTheDatabasesWords) {
    SqlConnection sql = Connect();
    const ModuleError error = ErrorOf([&] { sql.Execute("SELECT * FROM nowhere WHERE a = ?", {"needle"}); });
    EXPECT_EQ(ErrorId{error.id}, ErrorId::OpenRecordsetFailed);
    EXPECT_THAT(error.what(), AllOf(testing::ContainsRegex("Description = .*nowhere"),
                                    HasSubstr("SELECT * FROM nowhere WHERE a = ?"), HasSubstr("<needle>"),
                                    HasSubstr("<adBSTR>"), HasSubstr("IEOVOLDB=111."),
                                    HasSubstr("[Current Recordset parameters]"), HasSubstr("[Data format]")));
    EXPECT_THAT(sql.Execute("SELECT 1").Lines(), ElementsAre("1"));
}

TEST_P(Errors, EveryErrorOfTheProviderIsTold) {
    SqlConnection sql = Connect();
    const CScopedFault fault(
        {.member = "Recordset.Open", .errors = {{"First.", "40001"}, {"Second.", "01000", 1205}}});
    const std::string message = ErrorOf([&] { sql.Execute("SELECT 1"); }).what();
    EXPECT_THAT(message, AllOf(HasSubstr("\tDescription = First.\r\n"), HasSubstr("\tSQL State = 40001\r\n"),
                               HasSubstr("\tError Number = -2147467259 (0x80004005)\r\n\r\n\r\n"
                                         "\tDescription = Second."),
                               HasSubstr("\tNative Error Number = 1205 (0x4b5)"),
                               Not(HasSubstr("Native Error Number = 0"))));
}

// Reading the provider's account can fail too, and must not take the place of the failure it describes.
TEST_P(Errors, AnUnreadableAccountLeavesTheFailureOfTheCall) {
    const struct {
        const char* member;
        size_t nth;
    } readings[] = {{"Connection.get_Errors", 1}, {"Errors.get_Count", 1}, {"Errors.get_Item", 2}};
    const std::vector<ProviderError> account = {{"First.", "40001"}, {"Second.", "01000", 1205}};
    const auto isTheCalls = AllOf(HasSubstr("EIT_ADOCODE : <-2147467259>"), HasSubstr("Description = First."),
                                  Not(HasSubstr("-2147467263")), Not(HasSubstr("Second.")));
    for (const auto& [member, nth] : readings) {
        SCOPED_TRACE(member);
        SqlConnection sql = Connect();
        {
            const CScopedFault refusal({.member = "Recordset.Open", .errors = account});
            const CScopedFault unreadable({.member = member, .nth = nth, .result = com::kNotImplemented});
            const ModuleError error = ErrorOf([&] { sql.Execute("SELECT 1"); });
            EXPECT_EQ(ErrorId{error.id}, ErrorId::OpenRecordsetFailed);
            EXPECT_THAT(error.what(), isTheCalls);
        }
        EXPECT_THAT(sql.Execute("SELECT 1").Lines(), ElementsAre("1"));

        const CScopedFault refusal({.member = "Connection.Open", .errors = account});
        const CScopedFault unreadable({.member = member, .nth = nth, .result = com::kNotImplemented});
        const ModuleError error = ErrorOf([&] { Connect(); });
        EXPECT_EQ(ErrorId{error.id}, ErrorId::ConnectFailed);
        EXPECT_THAT(error.what(), isTheCalls);
    }
}

TEST_P(Errors, EachStepHasItsOwn) {
    const std::pair<const char*, ErrorId> cases[] = {
        {"New.Connection", ErrorId::ConnectFailed},
        {"Connection.Open", ErrorId::ConnectFailed},
        {"New.Recordset", ErrorId::OpenRecordsetFailed},
        {"Recordset.put_CacheSize", ErrorId::PropertyAccessFailed},
        {"New.Command", ErrorId::ParameterBindingFailed},
        {"Command.put_CommandText", ErrorId::ParameterBindingFailed},
        {"Recordset.get_State", ErrorId::OpenRecordsetFailed},
        {"Field.get_Type", ErrorId::PropertyAccessFailed},
        {"Field.get_Value", ErrorId::GetFieldFailed},
        {"Recordset.MoveNext", ErrorId::MoveFailed},
    };
    for (const auto& [member, id] : cases) {
        const CScopedFault fault({.member = member, .times = Fault::kAlways});
        EXPECT_TRUE(FailsWith(id, [&] { Connect().Execute("SELECT 1 + ?", {1}).Lines(); })) << member;
        EXPECT_EQ(nLiveAdoObjects(), 0u) << member;
    }
}

TEST(ConnectError, WarnsOnlyOfComponentsThatAreTooOld) {
    const Host host;
    const std::pair<TextView, bool> cases[] = {
        {u"2.53.6200.1", true}, {u"2.81.1117.0", false}, {u"10.0.19041.1", false}};
    for (const auto& [version, warns] : cases) {
        platform::bWriteRegistryText(platform::RegistryRoot::LocalMachine, u"Software\\Microsoft\\DataAccess",
                                     u"FullInstallVer", version);
        const std::string message =
            ErrorOf([&] { SqlConnection(host.Driver(), {.dataSource = "none"}); }).what();
        // The details always give the version, and a warning gives it once more.
        EXPECT_THAT(message, HasSubstr(Narrow(version)));
        EXPECT_EQ(message.find(Narrow(version)) != message.rfind(Narrow(version)), warns) << message;
    }
}

// After a call that fails, and after a value's read, which succeeds and is the call of every column of a row.
TEST(ProviderLocale, IsUndoneOnlyForProvidersThatChangeIt) {
    const Host host;
    const ScopeExit restore([] { std::setlocale(LC_ALL, "C"); });
    for (const std::string provider : {kPervasiveProvider, kBridgeProvider}) {
        const TestDatabase database(provider);
        SqlConnection sql(host.Driver(), database.Settings());
        SqlResult row = sql.Execute("SELECT 1, 2");
        ASSERT_TRUE(row.Fetch());
        EXPECT_EQ(row.Get(1).Text(), "1");
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"a refused call",
             [&] {
                 const CScopedFault fault({.member = "Connection.BeginTrans"});
                 ErrorOf([&] { sql.Begin(); });
             }},
            {"a value read", [&] { EXPECT_EQ(row.Get(2).Text(), "2"); }},
        };
        for (const auto& [step, run] : steps) {
            ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8") || std::setlocale(LC_ALL, "French"));
            run();
            EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)) == "C", provider == kPervasiveProvider)
                << provider << ", " << step;
        }
    }
}

// Nor is it called again through that connection, not even to close it.
TEST_P(Errors, AProviderThatThrowsIsNeitherRetriedNorClosed) {
    if (kIs32Bit)
        GTEST_SKIP() << "in this build an exception does not cross from one library to another";
    const CCallLog log;
    {
        SqlConnection sql = Connect();
        const CScopedFault fault({.member = "Recordset.Open", .throws = true});
        EXPECT_TRUE(FailsWith(ErrorId::OpenRecordsetFailed, [&] { sql.Execute("SELECT ?", {1}); }));
        const size_t callsBefore = log.nCount();
        EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { sql.Execute("SELECT 1"); }));
        EXPECT_EQ(log.nCount(), callsBefore);
    }
    EXPECT_EQ(log.nCount("Recordset.Open"), 1u);
    EXPECT_EQ(log.nCount("Connection.Close"), 0u);
}

// The first text of a row comes through the statement's read of a column, a later one straight through the
// column's reader. On either road a field that fails is named and the value reads after it; once a provider
// has thrown, no value is read from it again, not even one of a row that it has already given.
TEST_P(Errors, AFieldThatFailsIsNamedOnEachRoadOfAValue) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a later text" : "the first text");
        SqlConnection sql = Connect();
        SqlResult row = sql.Execute("SELECT 'one' AS first, 'two' AS second");
        ASSERT_TRUE(row.Fetch());
        if (later) {
            ASSERT_EQ(row.Get(1).Text(), "one");
        }
        {
            const CScopedFault fault({.member = "Field.get_Value"});
            const ModuleError error = ErrorOf([&] { row.Get(2); });
            EXPECT_EQ(ErrorId{error.id}, ErrorId::GetFieldFailed);
            EXPECT_THAT(error.what(), HasSubstr("<second>"));
        }
        EXPECT_EQ(row.Get(2).Text(), "two");
        if (kIs32Bit)
            continue;  // in this build an exception does not cross from one library to another
        {
            const CScopedFault fault({.member = "Field.get_Value", .throws = true});
            EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { row.Get(1); }));
        }
        const CCallLog log;
        EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { row.Get(2); }));
        EXPECT_EQ(log.nCount(), 0u);
    }
}

}  // namespace
}  // namespace ov::testbed
