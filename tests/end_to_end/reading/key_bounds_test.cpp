// Filters against the order of their key. Bounds are given in the order that the key reads.
#include <gmock/gmock.h>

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

class KeyBounds : public OnEachEngine {
protected:
    static Ids Onward(DataFile& file, bool found, ReadMode mode) {
        Ids ids;
        for (; found && ids.size() < 60; found = file.Move(mode, 1))
            ids.push_back(file.Get("id").Text());
        return ids;
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(KeyBounds);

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
