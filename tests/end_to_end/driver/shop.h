#pragma once

#include <gmock/gmock.h>

#include "testbed/ado/calls.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov::testbed {

// A started module, and a database that holds the table "part" with three rows. Nothing is connected.
struct Shop : testing::Test {
    Shop() {
        database.Execute("CREATE TABLE part (id INTEGER PRIMARY KEY, name NVARCHAR(20), notes {text})");
        database.Execute("CREATE INDEX part_name ON part (name)");
        database.Execute(
            "INSERT INTO part VALUES (1, 'nut', 'hexagonal'), (2, 'bolt', NULL), (3, 'washer', NULL)");
    }

    ModuleError LastError() { return ModuleError(*driver.pGetErrorContext()); }

    test::TestDatabase database;
    const Host host;
    IDriver& driver = host.Driver();
    const ConnectionSettings settings = database.Settings();
    const Ref<ConnectionDescription> connection = MakeRef<ConnectionDescription>(settings);
    const Ref<ITableDescription> parts =
        DeclareTable("part", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                              {"name", ItemType::WideText, 20, KeyFlag::Duplicates},
                              {"notes", ItemType::WideTextMemo}});
};

}  // namespace ov::testbed
