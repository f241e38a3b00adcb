#include "tests/end_to_end/robustness/table_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ov::test {
namespace {

// What comes before everything, for someone who goes that way.
int nBeforeAll(bool forward) {
    return forward ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

constexpr KeyPart kIdParts[] = {{Column::Id}};
constexpr KeyPart kTeamParts[] = {{Column::Team}};
constexpr KeyPart kTeamDownScoreParts[] = {{Column::Team}, {Column::Score, true}};
constexpr KeyPart kDownScoreTeamParts[] = {{Column::Score, true}, {Column::Team}};

}  // namespace

std::span<const KeyPart> PartsOf(Key key) {
    switch (key) {
        case Key::Id: return kIdParts;
        case Key::Team: return kTeamParts;
        case Key::TeamDownScore: return kTeamDownScoreParts;
        case Key::DownScoreTeam: return kDownScoreTeamParts;
    }
    throw std::logic_error("no such key");
}

std::optional<int> Player::ValueOf(Column column) const {
    switch (column) {
        case Column::Id: return id;
        case Column::Team: return team;
        case Column::Score: return score;
    }
    throw std::logic_error("no such column");
}

KeyValues Player::ValuesOf(Key key) const {
    KeyValues values;
    for (const KeyPart& part : PartsOf(key))
        values.push_back(ValueOf(part.column));
    return values;
}

std::string Player::Text() const {
    return std::to_string(id) + '|' + (team ? std::to_string(*team) : "NULL") + '|' + std::to_string(score) +
           '|' + notes.value_or("NULL");
}

// NULL is next to the places before everything, on the same side. A part that runs down turns its order
// round, NULL included.
int TableModel::nRankOf(std::optional<int> value, bool descending) const {
    constexpr int kNullLast = std::numeric_limits<int>::max() - 1;
    const int rank = value.value_or(m_nullOrder == NullOrder::First ? -kNullLast : kNullLast);
    return descending ? -rank : rank;
}

TableModel::Ranks TableModel::RanksOf(Key key, const KeyValues& values, bool forward) const {
    Ranks ranks;
    ranks.fill(nBeforeAll(forward));
    const std::span<const KeyPart> parts = PartsOf(key);
    for (size_t part = 0; part < values.size(); ++part)
        ranks[part] = nRankOf(values[part], parts[part].descending);
    return ranks;
}

bool TableModel::bHolds(const Player& player) const {
    return m_players.contains(player.id) && m_players.at(player.id) == player;
}

std::vector<Player> TableModel::VisibleOn(Key key) const {
    const bool filtered = m_filter && m_filter->enabled && m_filter->key == key;
    std::vector<Player> visible;
    for (const auto& [id, player] : m_players) {
        if (!filtered || !bHides(*m_filter, player))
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
    return MoveFrom({RanksOf(key, {}, forward), 0}, key, forward, count);
}

bool TableModel::Seek(Key key, const KeyValues& sought, bool forward) {
    ForgetPlace(key);
    return MoveFrom({RanksOf(key, sought, forward), nBeforeAll(forward)}, key, forward, 1);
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

bool TableModel::bHides(const KeyFilter& filter, const Player& player) const {
    const KeyValues values = player.ValuesOf(filter.key);
    bool outside = false;
    if (bIsComposite(filter.key)) {
        const Ranks ranks = RanksOf(filter.key, values);
        outside = ranks < RanksOf(filter.key, filter.lowest) || ranks > RanksOf(filter.key, filter.highest);
    } else if (values[0]) {
        outside = *values[0] < *filter.lowest[0] || *values[0] > *filter.highest[0];
    } else {
        outside = m_nullOrder == NullOrder::Last || filter.lowest[0] != 0 || filter.highest[0] != 0;
    }
    return outside || (filter.leastScore && player.score < *filter.leastScore);
}

void TableModel::Add(const Player& player, WriteOptions options) {
    // In memory equal values go by their arrival, which also holds against the place of a deleted record.
    for (const Key key : kKeys) {
        if (m_rows != Rows::InDatabase && bKnowsPlace(key) &&
            m_places.at(key).ranks == PlaceOf(player, key).ranks)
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
