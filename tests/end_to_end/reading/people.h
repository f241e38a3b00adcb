// A small table with a key of each kind, and the means to compare a scan of it with the database's own order.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testbed/host/data_file.h"
#include "testbed/host/host_table.h"
#include "tests/support/roads.h"

namespace ov::test {

using Ids = std::vector<std::string>;

inline Ids Reversed(Ids ids) {
    std::ranges::reverse(ids);
    return ids;
}

// An error, by its number and the place that reports it.
MATCHER_P2(IsError, id, site, "") {
    return arg.id == static_cast<uint32_t>(id) &&
           std::string(arg.what()).find("IEOVOLDB=" + std::string(site) + "\r\n") != std::string::npos;
}

class WithPeople : public OnEachRoad {
protected:
    // The identifier of the record that a move found, or "none".
    std::string At(bool found) { return found ? people.Get("id").Text() : "none"; }

    // The identifiers from the record just found to that end of the key. A scan that runs away is cut short.
    Ids Onward(bool found, ReadMode mode = ReadMode::Next) {
        Ids ids;
        for (; found && ids.size() < 100; found = people.Move(mode, 1))
            ids.push_back(At(true));
        return ids;
    }
    Ids Backward(bool found) { return Onward(found, ReadMode::Previous); }

    Ids Select(const std::string& clauses) { return database.Lines("SELECT id FROM people " + clauses); }

    // The stand-in for Oracle plays it on SQLite, which sorts NULL first where Oracle sorts it last.
    bool bEngineSortsNullAsTheDialectSays() const { return !bThrough(kOracleProvider); }

    void EndATransaction() {
        session.Begin();
        session.Commit();
    }

    DataFile people{session, CreatePeople()};

private:
    Ref<ITableDescription> CreatePeople() {
        database.Execute(
            "CREATE TABLE people (id INTEGER PRIMARY KEY, code VARCHAR(4) NOT NULL UNIQUE, team INTEGER NOT "
            "NULL,"
            " name VARCHAR(20) NOT NULL, born DATE NOT NULL, score INTEGER, notes {text})");
        database.Execute(
            "INSERT INTO people VALUES"
            " (1, 'h', 20, 'grace',   '1906-12-09', 7,    'first'),"
            " (2, 'c', 10, 'alan',    '1912-06-23', NULL, NULL),"
            " (3, 'f', 30, 'barbara', '1939-11-07', 3,    'third'),"
            " (4, 'a', 20, 'ada',     '1915-12-10', 7,    NULL),"
            " (5, 'g', 10, 'alonzo',  '1903-06-14', NULL, NULL),"
            " (6, 'b', 20, 'alan',    '1940-05-17', -2,   NULL),"
            " (7, 'e', 40, 'edsger',  '1930-05-11', 0,    NULL),"
            " (8, 'd', 20, 'ada',     '1912-06-23', 9,    NULL)");
        return DeclareTable(
            "people",
            {
                {.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                {.name = "code",
                 .type = ItemType::WideText,
                 .length = 4,
                 .key = KeyFlag::Unique,
                 .nullable = false},
                {.name = "team", .type = ItemType::Int32, .key = KeyFlag::Duplicates, .nullable = false},
                {.name = "name",
                 .type = ItemType::WideText,
                 .length = 20,
                 .key = KeyFlag::Duplicates,
                 .nullable = false},
                {.name = "born", .type = ItemType::Date, .key = KeyFlag::Duplicates, .nullable = false},
                {.name = "score", .type = ItemType::Int32, .key = KeyFlag::Duplicates},
                {.name = "notes", .type = ItemType::WideTextMemo},
                {.name = "team_name", .components = {"team", "name"}},
                {.name = "team_born", .components = {"team", "born"}},
                {.name = "team_id", .components = {"team", "id"}},
                {.name = "team_down_name", .components = {"-team", "name"}},
            });
    }
};

}  // namespace ov::test
