// Customers and their orders, and the means to compare a query's rows with the database's own answer.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/errors/error_id.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov::test {

using namespace testbed;
using testing::ElementsAre;
using Rows = std::vector<std::string>;

inline constexpr ReadOptions kFromMemory{ReadOption::BrowsedSet, ReadOption::NoRefresh};

// The rows from the one just found to that end of the key. A scan that runs away is cut short.
inline Rows Onward(DataFile& file, bool found, ReadMode mode = ReadMode::Next) {
    Rows rows;
    for (; found && rows.size() < 1000; found = file.Move(mode, 1))
        rows.push_back(file.Row());
    return rows;
}

inline Rows Forward(DataFile& file, std::string_view key = {}) {
    return Onward(file, file.First(key));
}

// Read from the last to the first, and turned round.
inline Rows Backward(DataFile& file, std::string_view key = {}) {
    Rows rows = Onward(file, file.Last(key), ReadMode::Previous);
    std::ranges::reverse(rows);
    return rows;
}

class WithShop : public OnEachEngine {
protected:
    WithShop() {
        database.Execute(
            "CREATE TABLE customer (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, city VARCHAR(20),"
            " since DATE, notes {text})");
        database.Execute(
            "INSERT INTO customer VALUES (1, 'grace', 'york', '2020-12-09', 'pays late'),"
            " (2, 'alan', 'leeds', '2021-06-23', NULL), (3, 'o''neil', 'york', NULL, 'a friend'),"
            " (4, 'ada', NULL, '2019-12-10', NULL), (5, '50%_off', 'bath', '2021-06-14', 'new')");
        database.Execute(
            "CREATE TABLE t_orders (id INTEGER PRIMARY KEY, customer INTEGER NOT NULL, item VARCHAR(20) NOT "
            "NULL,"
            " quantity INTEGER NOT NULL, price DOUBLE PRECISION NOT NULL)");
        database.Execute(
            "INSERT INTO t_orders VALUES (10, 2, 'nut', 5, 0.5), (11, 1, 'bolt', 2, 1.25), (12, 2, 'gear', "
            "1, 12),"
            " (13, 3, 'nut', 7, 0.5), (14, 1, 'axle', 2, 30), (15, 2, 'nut', -3, 0.75)");

        // The program has its own name for this table, and a composite key on it.
        session.Declare(
            DeclareTable("t_orders",
                         {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                          {"customer", ItemType::Int32, 0, KeyFlag::Duplicates},
                          {"item", ItemType::WideText, 20, KeyFlag::Duplicates},
                          {"quantity", ItemType::Int32},
                          {"price", ItemType::Double},
                          {.name = "customer_item", .components = {"customer", "item"}}},
                         "orders"));
    }

    // In the query's own order.
    Rows RowsOf(const QueryRun& run) {
        DataFile query(session, run);
        query.SetReadOptions(ReadOption::QueryOrder);
        return Forward(query);
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
};

}  // namespace ov::test
