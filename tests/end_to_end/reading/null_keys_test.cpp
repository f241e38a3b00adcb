// A key that holds NULL, read on where a scan has to find its place again: after a search, a commit, a write
// or a change of key, in both directions. The database decides where NULL sorts; the module must agree with
// it, from the database and from memory alike.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "tests/support/test_database.h"

namespace ov::test {
namespace {

using namespace testbed;
using Ids = std::vector<std::string>;

class NullKeys : public OnEachEngine {
protected:
    NullKeys() {
        database.Execute(
            "CREATE TABLE marks (id INTEGER PRIMARY KEY, v INTEGER, w INTEGER, seen INTEGER NOT NULL)");
        database.Execute(
            "INSERT INTO marks VALUES (1, 5, 5, 0), (2, NULL, NULL, 0), (3, 3, 3, 0), (4, NULL, NULL, 0),"
            " (5, 5, 5, 0), (6, -1, -1, 0), (7, NULL, NULL, 0), (8, 3, 3, 0)");
        session.Declare(m_table);
    }

    // A key of the table, or of a query whose rows are kept in memory, and the order that it reads in.
    struct Place {
        const char* name;
        const char* query;  // none for the table
        const char* key;
        const char* order;
    };
    static constexpr Place kPlaces[] = {
        {"the table", nullptr, "v", "v, id"},
        {"the table, on a key that runs down", nullptr, "down_v", "v DESC, id"},
        {"the table, on a key declared descending", nullptr, "w", "w DESC, id"},
        {"a query in memory", "SELECT id, v, seen FROM marks", "v", "v, id"},
        {"a query in memory that runs down", "SELECT id, v, seen FROM marks ORDER BY v DESC, id", "v",
         "v DESC, id"},
        {"a query in memory, on a key declared descending", "SELECT id, w, seen FROM marks", "w",
         "w DESC, id"},
    };

    void InEachPlace(const std::function<void(DataFile& marks, const Place& place)>& check) {
        constexpr ReadOptions kFromMemory{ReadOption::BrowsedSet, ReadOption::NoRefresh};
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(place.name);
            std::optional<DataFile> marks;
            if (place.query) {
                marks.emplace(session, Parsed(place.query));
                marks->SetReadOptions(kFromMemory);
            } else {
                marks.emplace(session, m_table);
            }
            check(*marks, place);
        }
    }

    // From the record just found to that end of the key, with something done before each move.
    using Between = std::function<void(DataFile& marks, std::string_view key)>;
    Ids Walk(DataFile& marks, std::string_view key, bool found, ReadMode mode, const Between& between) {
        Ids ids;
        for (; found && ids.size() < 20; found = marks.Move(mode, 1)) {
            ids.push_back(marks.Get("id").Text());
            between(marks, key);
        }
        return ids;
    }
    Ids Reversed(const Ids& ids) { return {ids.rbegin(), ids.rend()}; }

    // Identifier and value of each row, in the order of the key (w holds what v does).
    std::vector<testbed::TextRow> OrderOfTheDatabase(const Place& place) {
        return database.Query(std::string("SELECT id, v FROM marks ORDER BY ") + place.order);
    }
    static Ids IdsOf(std::span<const testbed::TextRow> rows) {
        Ids ids;
        for (const testbed::TextRow& row : rows)
            ids.push_back(row[0]);
        return ids;
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
    const Ref<ITableDescription> m_table = DeclareTable(
        "marks", {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                  {"v", ItemType::Int32, 0, KeyFlag::Duplicates},
                  {.name = "w", .type = ItemType::Int32, .key = {KeyFlag::Duplicates, KeyFlag::Descending}},
                  {"seen", ItemType::Int32},
                  {.name = "down_v", .components = {"-v", "id"}}});
    const std::pair<const char*, Between> kBetweenMoves[4] = {
        {"nothing", [](DataFile&, std::string_view) {}},
        {"a commit",
         [&](DataFile&, std::string_view) {
             session.Begin();
             session.Commit();
         }},
        {"a write",
         [](DataFile& marks, std::string_view) {
             marks.Modify({{"seen", marks.Get("seen").Integer() + 1}});
         }},
        {"a change of key",
         [](DataFile& marks, std::string_view key) {
             marks.ChangeKey("id");
             marks.ChangeKey(key);
         }},
    };
};
OV_RUN_ON_EACH_ENGINE(NullKeys);

TEST_P(NullKeys, AScanMeetsEveryRowOnceWhateverComesBetweenItsMoves) {
    InEachPlace([&](DataFile& marks, const Place& place) {
        const Ids all = IdsOf(OrderOfTheDatabase(place));
        for (const auto& [name, between] : kBetweenMoves) {
            SCOPED_TRACE(std::string("with ") + name + " between moves");
            EXPECT_EQ(Walk(marks, place.key, marks.First(place.key), ReadMode::Next, between), all);
            EXPECT_EQ(Walk(marks, place.key, marks.Last(place.key), ReadMode::Previous, between),
                      Reversed(all));
        }
    });
}

TEST_P(NullKeys, ASearchReadsOnIntoTheNullRows) {
    const struct {
        Value value;
        std::string shown;  // as the database gives it
    } sought[] = {{-1, "-1"}, {5, "5"}, {nullptr, "NULL"}};
    InEachPlace([&](DataFile& marks, const Place& place) {
        if (std::string_view(place.key) == "down_v")
            return;
        const std::vector<testbed::TextRow> rows = OrderOfTheDatabase(place);
        for (const auto& [value, shown] : sought) {
            const auto hasValue = [&](const testbed::TextRow& row) { return row[1] == shown; };
            const auto first = std::ranges::find_if(rows, hasValue);
            const auto last = std::ranges::find_if(rows.rbegin(), rows.rend(), hasValue).base();
            for (const auto& [name, between] : kBetweenMoves) {
                SCOPED_TRACE("sought " + shown + ", with " + name + " between moves");
                EXPECT_EQ(Walk(marks, place.key, marks.Seek(place.key, value), ReadMode::Next, between),
                          IdsOf({first, rows.end()}));
                EXPECT_EQ(
                    Walk(marks, place.key, marks.SeekLast(place.key, value), ReadMode::Previous, between),
                    Reversed(IdsOf({rows.begin(), last})));
            }
        }
    });
}

}  // namespace
}  // namespace ov::test
