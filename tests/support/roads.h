// Suites that run on every engine, and on SQLite behind each of the providers that the module treats apart.
#pragma once

#include <string>
#include <vector>

#include "testbed/host/host.h"
#include "testbed/host/session.h"
#include "tests/support/test_database.h"

namespace ov::testbed {

inline void PrintTo(const ModuleError& error, std::ostream* out) {
    *out << "error " << error.id << " of kind " << static_cast<int>(error.kind) << " on '" << error.item
         << "': " << error.what();
}

}  // namespace ov::testbed

namespace ov::test {

using namespace testbed;

// An engine, and the provider and cursors through which it is reached.
struct Road {
    std::string name;
    Engine engine = Engine::Sqlite;
    std::string provider = kBridgeProvider;
    Flags<ConnectionOption> cursors = {};
};

inline void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

inline std::vector<Road> EveryRoad() {
    std::vector<Road> roads;
    for (const Engine engine : EnginesOfThisBuild())
        roads.push_back({NameOf(engine), engine});
    roads.push_back({.name = "ClientCursors", .cursors = ConnectionOption::ClientCursor});
    roads.push_back({.name = "Jet", .provider = kJetProvider});
    roads.push_back({.name = "SqlServer", .provider = kSqlServerProvider});
    roads.push_back({.name = "Oracle", .provider = kOracleProvider});
    return roads;
}

// A host with a session on an empty database.
struct Workplace {
    explicit Workplace(const Road& way) : road(way) {}
    explicit Workplace(const char* provider) : road{.provider = provider} {}

    ConnectionSettings Settings() const {
        ConnectionSettings settings = database.Settings();
        settings.options = road.cursors;
        return settings;
    }

    const Road road;
    TestDatabase database{road.engine, road.provider};
    Host host;
    Session session{host.Driver(), Settings()};
};

class OnEachRoad : public testing::TestWithParam<Road>, protected Workplace {
protected:
    OnEachRoad() : Workplace(GetParam()) {}

    bool bThrough(std::string_view provider) const { return road.provider == provider; }
};

#define OV_RUN_ON_EACH_ROAD(Suite) \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(EveryRoad()), testing::PrintToStringParamName())

}  // namespace ov::test
