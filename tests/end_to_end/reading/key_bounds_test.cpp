// Filters against the order of their key. A filter holds the rows that a scan of its key reads from the lower
// bound to the upper one, with NULL where the engine sorts it, in every part of a key and in either
// direction; the engine's own ORDER BY says which rows those are. Bounds are given in the order that the key
// reads.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov::test {
namespace {

using namespace testbed;
using Ids = std::vector<std::string>;

constexpr ReadOptions kFromMemory{ReadOption::BrowsedSet, ReadOption::NoRefresh};

// A key as the engine sorts it: its columns, each with its direction.
struct KeyOrder {
    const char* key;
    std::vector<std::pair<const char*, bool>> parts;  // column, descending
};

// A bound as SQL writes its parts, and as the host gives it.
struct Sample {
    std::vector<std::string> parts;
    Value value;
};

class KeyBounds : public OnEachEngine {
protected:
    // Every mix of NULL and values in a, b and c; d and e hold what c and b do, for keys that run down.
    KeyBounds() {
        database.Execute(
            "CREATE TABLE grid (id INTEGER PRIMARY KEY, a INTEGER, b VARCHAR(8), c INTEGER, d INTEGER,"
            " e VARCHAR(8))");
        database.Execute(
            "CREATE TABLE probe (id INTEGER PRIMARY KEY, a INTEGER, b VARCHAR(8), c INTEGER, d INTEGER,"
            " e VARCHAR(8), side INTEGER NOT NULL)");
        std::string rows;
        int id = 0;
        for (const char* a : {"NULL", "1", "2", "3"}) {
            for (const char* b : {"NULL", "''", "'x'", "'y'"}) {
                for (const char* c : {"NULL", "0", "5"}) {
                    rows += ", (" + std::to_string(++id) + ", " + a + ", " + b + ", " + c + ", " + c + ", " +
                            b + ")";
                }
            }
        }
        database.Execute("INSERT INTO grid VALUES" + rows.substr(1));
        session.Declare(m_table);
    }

    static std::string OrderOf(const KeyOrder& key, size_t givenParts, bool withSide) {
        std::string order;
        for (size_t i = 0; i < key.parts.size(); ++i) {
            if (withSide && i == givenParts)
                order += "side, ";
            order += std::string(key.parts[i].first) + (key.parts[i].second ? " DESC, " : ", ");
        }
        return order + (withSide && givenParts == key.parts.size() ? "side, id" : "id");
    }

    Ids Scan(const KeyOrder& key) {
        return database.Lines("SELECT id FROM grid ORDER BY " + OrderOf(key, 0, false));
    }

    // The rows that the key's order puts before a bound, asked of the engine with a row that stands for the
    // bound: side 0 puts it before the rows that share its parts, side 2 after them.
    const std::set<std::string>& RowsBefore(const KeyOrder& key, const std::vector<std::string>& bound,
                                            int side) {
        std::string asked = std::string(key.key) + ':' + std::to_string(side);
        for (const std::string& part : bound)
            asked += ':' + part;
        if (const auto known = m_before.find(asked); known != m_before.end())
            return known->second;

        const std::string id = std::to_string(--m_lastProbe);
        std::string columns;
        std::string values;
        for (size_t i = 0; i < bound.size(); ++i) {
            columns += std::string(", ") + key.parts[i].first;
            values += ", " + bound[i];
        }
        database.Execute("INSERT INTO probe (id, side" + columns + ") VALUES (" + id + ", " +
                         std::to_string(side) + values + ")");
        const Ids order = database.Lines(
            "SELECT id FROM (SELECT id, a, b, c, d, e, 1 AS side FROM grid UNION ALL"
            " SELECT id, a, b, c, d, e, side FROM probe WHERE id = " +
            id + ") u ORDER BY " + OrderOf(key, bound.size(), true));
        std::set<std::string>& before = m_before[asked];
        for (const std::string& row : order) {
            if (row == id)
                break;
            before.insert(row);
        }
        return before;
    }

    // What a filter from `lower` to `upper` holds by the engine's order. Equal bounds take the rows equal to
    // them, whatever their ends say.
    Ids Between(const KeyOrder& key, const Sample* lower, bool lowerInclusive, const Sample* upper,
                bool upperInclusive) {
        if (lower && upper && lower->parts == upper->parts)
            lowerInclusive = upperInclusive = true;
        const std::set<std::string>* belowLower =
            lower ? &RowsBefore(key, lower->parts, lowerInclusive ? 0 : 2) : nullptr;
        const std::set<std::string>* belowUpper =
            upper ? &RowsBefore(key, upper->parts, upperInclusive ? 2 : 0) : nullptr;
        Ids ids;
        for (const std::string& row : Scan(key)) {
            if ((!belowLower || !belowLower->contains(row)) && (!belowUpper || belowUpper->contains(row)))
                ids.push_back(row);
        }
        return ids;
    }

    static Ids Onward(DataFile& file, bool found, ReadMode mode) {
        Ids ids;
        for (; found && ids.size() < 60; found = file.Move(mode, 1))
            ids.push_back(file.Get("id").Text());
        return ids;
    }
    static Ids Reversed(Ids ids) { return {ids.rbegin(), ids.rend()}; }

    // Every pair of the samples and of no bound, with both, one or neither end inclusive in turn. `adjust`
    // may change what the order gives.
    using Adjust =
        std::function<Ids(Ids byOrder, const Sample* lower, bool lowerInclusive, const Sample* upper)>;
    void ExpectEachFilterToHoldItsRows(DataFile& file, const KeyOrder& key, std::span<const Sample> samples,
                                       const Adjust& adjust = {}) {
        std::vector<const Sample*> bounds{nullptr};
        for (const Sample& sample : samples)
            bounds.push_back(&sample);
        const auto shown = [](const Sample* bound, bool inclusive) {
            std::string text = bound ? "" : "none";
            for (const std::string& part : bound ? bound->parts : std::vector<std::string>())
                text += (text.empty() ? "" : ", ") + part;
            return bound ? (inclusive ? "[" : "(") + text + (inclusive ? "]" : ")") : text;
        };
        int turn = 0;
        for (const Sample* lower : bounds) {
            for (const Sample* upper : bounds) {
                const bool lowerInclusive = turn % 2 == 0;
                const bool upperInclusive = turn / 2 % 2 == 0;
                ++turn;
                SCOPED_TRACE(std::string(key.key) + " from " + shown(lower, lowerInclusive) + " to " +
                             shown(upper, upperInclusive));
                Ids expected = Between(key, lower, lowerInclusive, upper, upperInclusive);
                if (adjust)
                    expected = adjust(expected, lower, lowerInclusive, upper);
                file.Filter(key.key, {lower ? std::optional(lower->value) : std::nullopt, lowerInclusive},
                            {upper ? std::optional(upper->value) : std::nullopt, upperInclusive});
                EXPECT_EQ(Onward(file, file.First(key.key), ReadMode::Next), expected);
                EXPECT_EQ(Onward(file, file.Last(key.key), ReadMode::Previous), Reversed(expected));
                EXPECT_EQ(file.CountFiltered(), std::ssize(expected));
            }
        }
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
    const Ref<ITableDescription> m_table = DeclareTable(
        "grid", {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                 {"a", ItemType::Int32, 0, KeyFlag::Duplicates},
                 {"b", ItemType::WideText, 8, KeyFlag::Duplicates},
                 {"c", ItemType::Int32, 0, KeyFlag::Duplicates},
                 {.name = "d", .type = ItemType::Int32, .key = {KeyFlag::Duplicates, KeyFlag::Descending}},
                 {.name = "e",
                  .type = ItemType::WideText,
                  .length = 8,
                  .key = {KeyFlag::Duplicates, KeyFlag::Descending}},
                 {.name = "up", .components = {"a", "b", "c"}},
                 {.name = "middle_down", .components = {"a", "-b", "c"}},
                 {.name = "ends_down", .components = {"-a", "b", "-c"}}});
    int m_lastProbe = 0;
    std::map<std::string, std::set<std::string>> m_before;
};
OV_RUN_ON_EACH_ENGINE(KeyBounds);

TEST_P(KeyBounds, AFilterOnACompositeKeyHoldsWhatItsScanReadsBetweenItsBounds) {
    DataFile grid(session, m_table);
    const auto value = [&](std::initializer_list<Value> parts) { return grid.KeyValue("up", parts); };
    // An empty text ends a bound, so it stands only inside one; a bound may stop after any part.
    const Sample samples[] = {
        {{"1", "'x'", "0"}, value({1, "x", 0})},
        {{"2", "'x'", "5"}, value({2, "x", 5})},
        {{"1", "'x'"}, value({1, "x"})},
        {{"2", "'x'"}, value({2, "x"})},
        {{"2"}, value({2})},
        {{"0", "'x'"}, value({0, "x"})},
        {{"3", "''", "0"}, value({3, "", 0})},
        {{"2", "''", "5"}, value({2, "", 5})},
        {{"2", "'y'", "0"}, value({2, "y", 0})},
    };
    for (const KeyOrder& key : {KeyOrder{"up", {{"a", false}, {"b", false}, {"c", false}}},
                                KeyOrder{"middle_down", {{"a", false}, {"b", true}, {"c", false}}},
                                KeyOrder{"ends_down", {{"a", true}, {"b", false}, {"c", true}}}})
        ExpectEachFilterToHoldItsRows(grid, key, samples);
}

// Where NULL sorts first and the key reads upwards, NULL is the empty or zero value to a filter of one part,
// as the host has it: a lower bound reached from below lets it in, or an equality, unless an upper bound
// leaves it out; without a lower bound it stays out. Everywhere else the order decides.
TEST_P(KeyBounds, AFilterOnASimpleKeyDoesTooSaveWhereNullIsTheEmptyValue) {
    const bool nullsFirst = !database.bHas(Quirk::NullsSortLast);
    const Sample numbers[] = {{{"0"}, 0}, {{"2"}, 2}, {{"3"}, 3}, {{"5"}, 5}};
    const Sample texts[] = {{{"'x'"}, "x"}, {{"'y'"}, "y"}};
    const struct {
        KeyOrder order;
        std::span<const Sample> samples;
    } keys[] = {
        {{"a", {{"a", false}}}, numbers}, {{"b", {{"b", false}}}, texts}, {{"c", {{"c", false}}}, numbers},
        {{"d", {{"d", true}}}, numbers},  {{"e", {{"e", true}}}, texts},
    };
    DataFile table(session, m_table);
    DataFile inMemory(session, Parsed("SELECT id, a, b, c, d, e FROM grid"));
    inMemory.SetReadOptions(kFromMemory);
    for (DataFile* file : {&table, &inMemory}) {
        SCOPED_TRACE(file == &table ? "the table" : "a query in memory");
        for (const auto& [order, samples] : keys) {
            const char* column = order.parts.front().first;
            const Ids nulls =
                database.Lines(std::string("SELECT id FROM grid WHERE ") + column + " IS NULL ORDER BY id");
            const Adjust nullIsEmpty = [&](Ids byOrder, const Sample* lower, bool lowerInclusive,
                                           const Sample* upper) {
                if (!lower && !upper)
                    return byOrder;
                std::erase_if(byOrder,
                              [&](const std::string& id) { return std::ranges::count(nulls, id) > 0; });
                const bool equal = lower && upper && lower->parts == upper->parts;
                if (lower && (lowerInclusive || equal) && lower->parts.front() == "0" && (!upper || equal))
                    byOrder.insert(byOrder.begin(), nulls.begin(), nulls.end());
                return byOrder;
            };
            const bool hostRule = nullsFirst && !order.parts.front().second;
            ExpectEachFilterToHoldItsRows(*file, order, samples, hostRule ? nullIsEmpty : Adjust());
        }
    }
}

// The host gives the bounds of a descending key as the key reads: from the higher value down to the lower.
TEST_P(KeyBounds, ADescendingKeyTakesItsBoundsInTheOrderThatItReads) {
    database.Execute("CREATE TABLE marks (id INTEGER PRIMARY KEY, v INTEGER NOT NULL)");
    database.Execute("INSERT INTO marks VALUES (1, 15), (2, 25), (3, 10), (4, 20), (5, 5), (6, 15)");
    const Ref<ITableDescription> declared =
        DeclareTable("marks", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                               {"v", ItemType::Int32, 0, {KeyFlag::Duplicates, KeyFlag::Descending}},
                               {.name = "down_v", .components = {"-v", "id"}}});
    session.Declare(declared);
    DataFile table(session, declared);
    DataFile inMemory(session, Parsed("SELECT id, v FROM marks"));
    inMemory.SetReadOptions(kFromMemory);
    const auto read = [](DataFile& file, const char* key) {
        return Onward(file, file.First(key), ReadMode::Next);
    };
    const auto bound = [&](const char* key, int value) {
        return std::string_view(key) == "v" ? Value(value) : table.KeyValue(key, {value});
    };

    const std::pair<DataFile*, const char*> places[] = {{&table, "v"}, {&inMemory, "v"}, {&table, "down_v"}};
    for (const auto& [file, key] : places) {
        SCOPED_TRACE(std::string(file == &table ? "the table" : "a query in memory") + " on " + key);
        file->Filter(key, {bound(key, 20)}, {bound(key, 10)});
        EXPECT_EQ(read(*file, key), (Ids{"4", "1", "6", "3"}));
        EXPECT_EQ(file->CountFiltered(), 4);
        file->Filter(key, {bound(key, 20), false}, {bound(key, 10)});
        EXPECT_EQ(read(*file, key), (Ids{"1", "6", "3"}));
        file->Filter(key, {bound(key, 20)}, {bound(key, 10), false});
        EXPECT_EQ(read(*file, key), (Ids{"4", "1", "6"}));
        file->Filter(key, {bound(key, 20)}, {});
        EXPECT_EQ(read(*file, key), (Ids{"4", "1", "6", "3", "5"}));
        file->Filter(key, {}, {bound(key, 20)});
        EXPECT_EQ(read(*file, key), (Ids{"2", "4"}));
        // Low to high is the wrong way round for this key: it reads 20 before 10, and nothing lies from 10
        // on to 20.
        file->Filter(key, {bound(key, 10)}, {bound(key, 20)});
        EXPECT_EQ(read(*file, key), Ids{});
        EXPECT_EQ(file->CountFiltered(), 0);
    }

    // A query that sorts downwards takes its bounds low to high.
    DataFile sorted(session, Parsed("SELECT id, v FROM marks ORDER BY v DESC"));
    sorted.Filter("v", {10}, {20});
    EXPECT_EQ(read(sorted, "v"), (Ids{"4", "1", "6", "3"}));
}

}  // namespace
}  // namespace ov::test
