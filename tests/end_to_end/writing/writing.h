// What the suites of this folder share: where they run, and a small table to write to.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "foundation/errors/error_id.h"
#include "testbed/ado/calls.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov::testbed {

inline void PrintTo(const ModuleError& error, std::ostream* out) {
    *out << "error " << error.id << " of kind " << static_cast<int>(error.kind) << " on '" << error.item
         << "': " << error.what();
}

}  // namespace ov::testbed

namespace ov::test {

using namespace testbed;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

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

inline Ref<ITableDescription> DeclareParts() {
    return DeclareTable("parts", {{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
                                  {"name", ItemType::WideText, 20, KeyFlag::Unique},
                                  {"stock", ItemType::Int32, 0, KeyFlag::Duplicates},
                                  {"note", ItemType::WideTextMemo},
                                  {"picture", ItemType::BinaryMemo}});
}

// The table "parts", created and filled by the module. Each of its three keys has another order.
class WithParts : public OnEachRoad {
protected:
    static inline const std::vector<std::string> kFirstRows{"1|nut|30", "2|bolt|10", "3|washer|20",
                                                            "4|gear|40"};

    void SetUp() override {
        parts.Add({{"name", "nut"}, {"stock", 30}});
        parts.Add({{"name", "bolt"}, {"stock", 10}});
        parts.Add({{"name", "washer"}, {"stock", 20}});
        parts.Add({{"name", "gear"}, {"stock", 40}});
    }

    std::vector<std::string> Rows() {
        return database.Lines("SELECT id, name, stock FROM parts ORDER BY id");
    }

    // The name in the record that a move found.
    std::string At(bool found) { return found ? parts.Get("name").Text() : "none"; }

    // The names from the record just found to the end of the key. A scan that runs away is cut short.
    std::string Onward(bool found) {
        std::string names;
        for (; found && names.size() < 200; found = parts.Next())
            names += (names.empty() ? "" : " ") + At(true);
        return names;
    }

    DataFile parts{session, DeclareParts(), Opening::Create};
};

MATCHER_P(HasId, id, "") {
    return arg.id == static_cast<uint32_t>(id);
}

MATCHER_P2(IsRefusal, kind, item, "") {
    return arg.kind == kind && arg.item == item;
}

MATCHER(Succeeded, "") {
    return arg.kind == ErrorKind::None;
}

MATCHER(IsFailure, "") {
    return arg.kind != ErrorKind::None && arg.id != 0;
}

}  // namespace ov::test
