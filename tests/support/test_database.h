// An empty database for one test, and a way into it that passes neither the module nor the ADO stand-ins.
//
//     class Reading : public OnEachEngine {
//         Host host;
//         Session session{host.Driver(), database.Settings()};
//     };
//     OV_RUN_ON_EACH_ENGINE(Reading);
//
//     TEST_P(Reading, FindsWhatWasAdded) {
//         database.Execute("CREATE TABLE t (id {identity}, name VARCHAR(20))");
//         ...
//         EXPECT_THAT(database.Lines("SELECT * FROM t"), ElementsAre("1|Ada"));
//     }
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testbed/ado/ado_classes.h"
#include "testbed/ado/odbc.h"
#include "testbed/ado/personality.h"
#include "testbed/host/connection_description.h"
#include "tests/support/engines.h"

namespace ov::test {

// It also keeps the ADO stand-ins registered. Whatever fails throws. Texts compare by code point and with
// their trailing blanks on every engine.
class TestDatabase {
public:
    static constexpr char kUser[] = "tester";

    explicit TestDatabase(Engine engine = Engine::Sqlite, std::string provider = testbed::kBridgeProvider);
    // On SQLite, behind one of the providers of "testbed/ado/personality.h".
    explicit TestDatabase(std::string provider) : TestDatabase(Engine::Sqlite, std::move(provider)) {}
    ~TestDatabase();

    bool bHas(Quirk quirk) const { return bHasQuirk(m_source.engine, quirk); }

    // The provider, data source and user, for the module and for bare ADO.
    testbed::ConnectionSettings Settings() const;
    std::string ConnectionString() const;
    // To register it under another name, with a login or another driver's name.
    const testbed::DataSource& Source() const { return m_source; }

    // Standard SQL on every engine: "name", 'text' without backslash escapes, ||. One statement a call.
    // The types of WithTypesOf are filled in.
    void Execute(std::string_view sql);
    std::string BytesLiteral(std::string_view bytes) const;

    // Values read alike on every engine: "NULL", 1 and 0 for truth values, upper-case hexadecimal for bytes,
    // and no zeros at the end of a fraction ("1.5", "2024-02-29 23:59:58.12").
    std::vector<testbed::TextRow> Query(std::string_view sql);
    // Each row with '|' between its values.
    std::vector<std::string> Lines(std::string_view sql);
    // The only line.
    std::string Line(std::string_view sql);
    bool bHasTable(std::string_view name);

private:
    const testbed::CAdoClasses m_classes;
    const std::string m_provider;
    const std::string m_name;
    const testbed::DataSource m_source;
    const testbed::CRegisteredDataSource m_registration{m_name, m_source};
    std::optional<testbed::COdbcConnection> m_connection;
};

class OnEachEngine : public testing::TestWithParam<Engine> {
protected:
    TestDatabase database{GetParam()};
};

// A test's name ends with its engine, so --gtest_filter='*/Sqlite' needs no servers.
#define OV_RUN_ON_EACH_ENGINE(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(::ov::test::EnginesOfThisBuild()), \
                             testing::PrintToStringParamName())

}  // namespace ov::test
