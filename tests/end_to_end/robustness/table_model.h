// What the record functions should do to one table, said as plainly as possible: a map of rows, sorted anew
// for every question.
#pragma once

#include <array>
#include <compare>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ov/record_options.h"

namespace ov::test {

// The first is unique, the second has duplicates and NULL. The composite ones mix directions, one with NULL
// in its first part and one in its last. Only a table has them: a query's keys are its columns.
enum class Key { Id, Team, TeamDownScore, DownScoreTeam };
inline constexpr std::array kSimpleKeys{Key::Id, Key::Team};
inline constexpr std::array kKeys{Key::Id, Key::Team, Key::TeamDownScore, Key::DownScoreTeam};

enum class Column { Id, Team, Score };

struct KeyPart {
    Column column;
    bool descending = false;
};
inline constexpr size_t kMostParts = 2;

// First to last.
std::span<const KeyPart> PartsOf(Key key);
inline bool bIsComposite(Key key) {
    return PartsOf(key).size() > 1;
}

// One for each part of a key, first to last. A search may give fewer.
using KeyValues = std::vector<std::optional<int>>;

// Where a key puts NULL: the engine's order, which the module follows in memory too. A part that runs down
// puts it at the other end.
enum class NullOrder { First, Last };

struct Player {
    int id = 0;
    std::optional<int> team = 0;
    int score = 0;
    std::optional<std::string> notes;

    std::optional<int> ValueOf(Column column) const;
    KeyValues ValuesOf(Key key) const;
    std::string Text() const;
    bool operator==(const Player&) const = default;
};

// It holds for its own key only, from its lowest value to its highest in the key's order, both included. To
// the host NULL is the zero value of a simple key where NULL sorts first, but only a bound that is reached
// from below, or an equality, lets it in: an upper bound never does. Where NULL sorts last it lies beyond
// every upper bound.
struct KeyFilter {
    Key key = Key::Id;
    KeyValues lowest;
    KeyValues highest;
    std::optional<int> leastScore;
    bool enabled = true;
};

// Where the module reads from. Rows in memory may also be found again through the database, by key.
enum class Rows { InDatabase, InMemory, OnlyInMemory };

// Each key has a place of its own, from which its next move starts. Where the module promises nothing about a
// place or about the current record the model forgets it, and the program must read afresh.
class TableModel {
public:
    using Players = std::map<int, Player>;

    TableModel(Players players, Rows rows, NullOrder nullOrder)
        : m_rows(rows), m_nullOrder(nullOrder), m_players(std::move(players)) {}

    const Players& All() const { return m_players; }
    bool bHolds(const Player& player) const;
    std::vector<Player> VisibleOn(Key key) const;
    const std::optional<Player>& Current() const { return m_current; }
    Key eCurrentKey() const { return m_currentKey; }
    const std::optional<KeyFilter>& Filter() const { return m_filter; }
    // Whether the filter, on or off, leaves the record out.
    bool bFilterHides(const Player& player) const { return m_filter && bHides(*m_filter, player); }
    bool bKnowsPlace(Key key) const { return m_places.contains(key); }
    bool bStandsOnCurrent(Key key) const;
    bool bInTransaction() const { return m_atBegin.has_value(); }

    // These answer whether they found a record. A search that has no match stops on the nearest one.
    bool Move(Key key, ReadMode mode, int count);
    bool Seek(Key key, const KeyValues& sought, bool forward);
    void GoTo(Key key, const Player& player);

    void SetFilter(const KeyFilter& filter);
    bool bHides(const KeyFilter& filter, const Player& player) const;
    bool bComesBefore(Key key, const KeyValues& first, const KeyValues& second) const {
        return RanksOf(key, first) < RanksOf(key, second);
    }
    void ForgetPlace(Key key) { m_places.erase(key); }

    void Add(const Player& player, WriteOptions options);
    void Modify(const Player& player, WriteOptions options);
    void Delete();
    void ForgetCurrent() { m_current.reset(); }

    void Begin() { m_atBegin = m_players; }
    void Commit() { m_atBegin.reset(); }
    void Rollback();
    // Closes the file and opens it again.
    void Reopen();

private:
    // A point in the order of a key, on a record or between two. Equal values go by their identifier.
    using Ranks = std::array<int, kMostParts>;  // of the values of the parts, NULL included
    struct Place {
        Ranks ranks;
        int id;
        auto operator<=>(const Place&) const = default;
    };
    int nRankOf(std::optional<int> value, bool descending) const;
    // A part without a value comes before all that it could hold, for someone who goes that way.
    Ranks RanksOf(Key key, const KeyValues& values, bool forward = true) const;
    Place PlaceOf(const Player& player, Key key) const {
        return {RanksOf(key, player.ValuesOf(key)), player.id};
    }

    bool MoveFrom(Place start, Key key, bool forward, int count);
    void Store(const Player& player, WriteOptions options);

    const Rows m_rows;
    const NullOrder m_nullOrder;
    Players m_players;
    std::optional<Players> m_atBegin;
    std::optional<Player> m_current;
    Key m_currentKey = Key::Id;
    std::map<Key, Place> m_places;
    std::optional<KeyFilter> m_filter;
};

}  // namespace ov::test
