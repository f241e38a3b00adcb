#include "tests/end_to_end/robustness/table_model.h"

#include <algorithm>
#include <limits>

namespace ov::test {
namespace {

// What comes before everything, for someone who goes that way.
int nBeforeAll(bool forward) {
    return forward ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

}  // namespace

bool KeyFilter::bHides(const Player& player, NullOrder nullOrder) const {
    const std::optional<int> value = player.ValueOf(key);
    const bool outside = value ? *value < lowest || *value > highest
                               : nullOrder == NullOrder::Last || lowest != 0 || highest != 0;
    return outside || (leastScore && player.score < *leastScore);
}

std::string Player::Text() const {
    return std::to_string(id) + '|' + (team ? std::to_string(*team) : "NULL") + '|' + std::to_string(score) +
           '|' + notes.value_or("NULL");
}

// Next to the places before everything, and on the same side.
int TableModel::nRankOf(std::optional<int> value) const {
    if (value)
        return *value;
    return m_nullOrder == NullOrder::First ? std::numeric_limits<int>::min() + 1
                                           : std::numeric_limits<int>::max() - 1;
}

bool TableModel::bHolds(const Player& player) const {
    return m_players.contains(player.id) && m_players.at(player.id) == player;
}

std::vector<Player> TableModel::VisibleOn(Key key) const {
    const bool filtered = m_filter && m_filter->enabled && m_filter->key == key;
    std::vector<Player> visible;
    for (const auto& [id, player] : m_players) {
        if (!filtered || !bFilterHides(player))
            visible.push_back(player);
    }
    std::ranges::sort(visible, {}, [&](const Player& player) { return PlaceOf(player, key); });
    return visible;
}

bool TableModel::bStandsOnCurrent(Key key) const {
    return m_current && bKnowsPlace(key) && m_places.at(key) == PlaceOf(*m_current, key);
}

// A move that runs off an end leaves the key where it was.
bool TableModel::Move(Key key, ReadMode mode, int count) {
    const bool forward = bReadsForward(mode);
    if (!bStartsRead(mode))
        return MoveFrom(m_places.at(key), key, forward, count);
    ForgetPlace(key);
    return MoveFrom({nBeforeAll(forward), 0}, key, forward, count);
}

bool TableModel::Seek(Key key, std::optional<int> value, bool forward) {
    ForgetPlace(key);
    return MoveFrom({nRankOf(value), nBeforeAll(forward)}, key, forward, 1);
}

bool TableModel::MoveFrom(Place start, Key key, bool forward, int count) {
    m_currentKey = key;
    std::vector<Player> players = VisibleOn(key);
    if (!forward)
        std::ranges::reverse(players);
    for (const Player& player : players) {
        const bool ahead = forward ? PlaceOf(player, key) > start : PlaceOf(player, key) < start;
        if (ahead && --count == 0) {
            GoTo(key, player);
            return true;
        }
    }
    return false;
}

void TableModel::GoTo(Key key, const Player& player) {
    m_places[key] = PlaceOf(player, key);
    m_currentKey = key;
    m_current = player;
}

void TableModel::SetFilter(const KeyFilter& filter) {
    m_filter = filter;
    m_currentKey = filter.key;
}

void TableModel::Add(const Player& player, WriteOptions options) {
    // In memory equal values go by their arrival, which also holds against the place of a deleted record.
    for (const Key key : kKeys) {
        if (m_rows != Rows::InDatabase && bKnowsPlace(key) &&
            m_places.at(key).rank == PlaceOf(player, key).rank)
            ForgetPlace(key);
    }
    Store(player, options);
}

void TableModel::Store(const Player& player, WriteOptions options) {
    m_players[player.id] = player;
    m_current = player;
    if (options.bHas(WriteOption::MoveToRecord)) {
        for (auto& [key, place] : m_places)
            place = PlaceOf(player, key);
    }
}

void TableModel::Modify(const Player& player, WriteOptions options) {
    const Player before = *m_current;
    Delete();
    Store(player, options);
    // In memory a key may stay behind, or follow the record to its new place.
    for (const Key key : kKeys) {
        if (m_rows != Rows::InDatabase && PlaceOf(player, key) != PlaceOf(before, key))
            ForgetPlace(key);
    }
}

// The current key goes on from where the record was.
void TableModel::Delete() {
    if (m_rows == Rows::InDatabase || bKnowsPlace(m_currentKey))
        GoTo(m_currentKey, *m_current);
    m_players.erase(m_current->id);
    ForgetCurrent();
}

// The places stay, whether or not there are still records at them. But where only memory can go on, a record
// is known by all its values, and nothing tells where one stood that the rollback has taken back or changed.
void TableModel::Rollback() {
    const Players written = std::exchange(m_players, *m_atBegin);
    m_atBegin.reset();
    if (m_current && !bHolds(*m_current))
        ForgetCurrent();
    if (m_rows != Rows::OnlyInMemory)
        return;
    std::erase_if(m_places, [&](const auto& entry) {
        const auto& [key, place] = entry;
        const auto record = written.find(place.id);
        return record == written.end() || PlaceOf(record->second, key) != place || !bHolds(record->second);
    });
}

void TableModel::Reopen() {
    m_current.reset();
    m_currentKey = Key::Id;
    m_places.clear();
    m_filter.reset();
}

}  // namespace ov::test
