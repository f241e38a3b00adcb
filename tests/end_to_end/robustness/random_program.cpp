// Setting a program up, drawing its lots, and checking what it did.
#include "tests/end_to_end/robustness/random_program.h"

#include <algorithm>
#include <stdexcept>

#include "testbed/host/host_table.h"

namespace ov::test {

using namespace testbed;

namespace {

// So few that searches hit, identifiers collide and moves reach the ends.
constexpr int kHighestId = 24;
constexpr int kHighestTeam = 5;
constexpr int kHighestScore = 9;

constexpr char kSelect[] = "SELECT id, team, score, notes FROM players";

Ref<ITableDescription> DeclarePlayers() {
    return DeclareTable("players",
                        {{.name = "id", .type = ItemType::Int32, .key = KeyFlag::Primary, .nullable = false},
                         {.name = "team", .type = ItemType::Int32, .key = KeyFlag::Duplicates},
                         {.name = "score", .type = ItemType::Int32},
                         {.name = "notes", .type = ItemType::WideTextMemo},
                         {.name = "team_down_score", .components = {"team", "-score"}},
                         {.name = "down_score_team", .components = {"-score", "team"}}});
}

std::string TextOf(std::optional<int> value) {
    return value ? std::to_string(*value) : "NULL";
}

std::string Joined(const std::vector<std::string>& parts, std::string_view terminator) {
    std::string text;
    for (const std::string& part : parts)
        text.append(part).append(terminator);
    return text;
}

}  // namespace

void RandomProgram::CreateTable(TestDatabase& database) {
    database.Execute(
        "CREATE TABLE players (id INTEGER PRIMARY KEY, team INTEGER, score INTEGER, notes {text})");
}

RandomProgram::RandomProgram(IDriver& driver, TestDatabase& database, Source source, uint32_t seed,
                             NullTeams nullTeams)
    : m_database(database),
      m_source(source),
      m_nullTeams(nullTeams),
      m_random(seed),
      m_session(driver, PickSettings()) {
    m_session.Declare(DeclarePlayers());
    FillTable();
}

// A program that failed must not leave its transaction to the next one.
RandomProgram::~RandomProgram() {
    if (m_model.bInTransaction())
        ErrorOf([this] { m_session.Rollback(); });
}

void RandomProgram::FillTable() {
    std::string rows;
    for (const auto& [id, player] : m_model.All()) {
        rows += ", (" + std::to_string(id) + ", " + TextOf(player.team) + ", " +
                std::to_string(player.score) + ", " + (player.notes ? "'" + *player.notes + "'" : "NULL") +
                ")";
    }
    Note("Rows" + rows);
    m_database.Execute("DELETE FROM players");
    if (!rows.empty())
        m_database.Execute("INSERT INTO players VALUES" + rows.substr(1));
}

void RandomProgram::Run(size_t stepCount) {
    Open();
    for (const size_t end = m_steps.size() + stepCount; m_steps.size() < end;)
        TakeAStep();
    if (m_model.bInTransaction())
        Commit();
}

std::string RandomProgram::Transcript() const {
    return Joined(m_steps, "\n");
}

void RandomProgram::Open() {
    Note("Open");
    if (m_source == Source::Table)
        m_file.emplace(m_session, DeclarePlayers());
    else
        m_file.emplace(m_session, m_source == Source::ParsedQuery ? Parsed(kSelect) : Unparsed(kSelect));
}

bool RandomProgram::bMayHoldRowsInMemory() const {
    return m_source == Source::UnparsedQuery ||
           (m_source == Source::ParsedQuery && m_habit.bHas(ReadOption::BrowsedSet));
}

Rows RandomProgram::eRowsOfSource() const {
    if (m_source == Source::UnparsedQuery)
        return Rows::OnlyInMemory;
    return bMayHoldRowsInMemory() ? Rows::InMemory : Rows::InDatabase;
}

int RandomProgram::nPick(int lowest, int highest) {
    return lowest + static_cast<int>(m_random() % static_cast<uint32_t>(highest - lowest + 1));
}

std::span<const Key> RandomProgram::Keys() const {
    if (m_source == Source::Table)
        return kKeys;
    return kSimpleKeys;
}

// Now and then one that lies outside all records.
int RandomProgram::nPickValue(Key key) {
    return nPickPart(PartsOf(key).front().column);
}

int RandomProgram::nPickPart(Column column) {
    switch (column) {
        case Column::Id: return nPick(0, kHighestId + 1);
        case Column::Team: return nPick(0, kHighestTeam + 1);
        case Column::Score: return nPick(0, kHighestScore + 1);
    }
    throw std::logic_error("no such column");
}

// Now and then NULL, which a search finds like any other value; the value of a composite key has no room for
// it. Such a value may also give its first part alone.
KeyValues RandomProgram::PickSought(Key key) {
    if (!bIsComposite(key)) {
        const int value = nPickValue(key);
        if (m_nullTeams == NullTeams::Drawn && key == Key::Team && bOneIn(6))
            return {std::nullopt};
        return {value};
    }
    KeyValues sought;
    for (const KeyPart& part : PartsOf(key))
        sought.push_back(nPickPart(part.column));
    if (bOneIn(4))
        sought.pop_back();
    return sought;
}

// A whole value. Its team is never 0, which a filter may take for NULL, though NULL has a place of its own in
// the order of a composite key.
KeyValues RandomProgram::PickBound(Key key) {
    KeyValues bound;
    for (const KeyPart& part : PartsOf(key))
        bound.push_back(part.column == Column::Team ? nPick(1, kHighestTeam + 1) : nPickPart(part.column));
    return bound;
}

int RandomProgram::nPickScore() {
    return nPick(0, kHighestScore);
}

Player RandomProgram::PickPlayer(const TableModel::Players& others) {
    Player player{nPick(1, kHighestId), nPick(1, kHighestTeam), nPickScore()};
    if (m_nullTeams == NullTeams::Drawn && bOneIn(5))
        player.team.reset();
    // In memory, equal values stay in the order in which they happened to arrive. No model can know that.
    const auto isTeammate = [&](const auto& other) { return other.second.team == player.team; };
    while (bMayHoldRowsInMemory() && std::ranges::any_of(others, isTeammate))
        player.team = player.team.value_or(0) + 1;
    if (!bOneIn(3))
        player.notes = "note" + std::to_string(nPick(0, 99));
    return player;
}

TableModel::Players RandomProgram::PickPlayers() {
    TableModel::Players players;
    for (int left = nPick(0, kHighestId / 2); left > 0; --left) {
        const Player player = PickPlayer(players);
        players[player.id] = player;
    }
    return players;
}

ConnectionSettings RandomProgram::PickSettings() {
    ConnectionSettings settings = m_database.Settings();
    if (bOneIn(3)) {
        Note("Connect, with client cursors");
        settings.options = ConnectionOption::ClientCursor;
    }
    return settings;
}

ReadOptions RandomProgram::PickHabit() {
    if (bOneIn(3)) {
        Note("All reads browse one set");
        return ReadOption::BrowsedSet;
    }
    // The rows of an unparsed query can be sorted in memory only, so they must be kept.
    if (bOneIn(3) && m_source != Source::UnparsedQuery) {
        Note("All reads claim to go forward only");
        return ReadOption::ForwardOnly;
    }
    return {};
}

// Sets those of the next read, and answers their words for the transcript.
std::string RandomProgram::PickReadOptions() {
    const bool refreshes = bMayHoldRowsInMemory() ? bOneIn(6) : !bOneIn(3);
    m_file->SetReadOptions(refreshes ? m_habit : m_habit | ReadOption::NoRefresh);
    return refreshes ? "" : ", no refresh";
}

WriteOptions RandomProgram::PickWriteOptions() {
    return bOneIn(2) ? WriteOptions(WriteOption::MoveToRecord) : WriteOptions();
}

void RandomProgram::CheckRead(bool expectedToFind) {
    const bool found = !m_file->bIsOut();
    Require("the read", found ? m_file->Row() : "nothing",
            expectedToFind ? m_model.Current()->Text() : "nothing");
    m_steps.back() += " -> " + (found ? m_model.Current()->Text() : "nothing");
    CheckCurrentRecord();
}

void RandomProgram::CheckWrite() {
    CheckCurrentRecord();
    if (!m_model.bInTransaction())
        CheckTable();
}

void RandomProgram::CheckCurrentRecord() {
    if (m_model.Current())
        Require("the current record", m_file->Row(), m_model.Current()->Text());
}

// Through a connection of its own, which sees only what is committed.
void RandomProgram::CheckTable() {
    std::vector<std::string> expected;
    for (const auto& [id, player] : m_model.All())
        expected.push_back(player.Text());
    Require("the table", Joined(m_database.Lines(kSelect + std::string(" ORDER BY id")), " "),
            Joined(expected, " "));
}

void RandomProgram::Require(const std::string& what, const std::string& actual, const std::string& expected) {
    if (actual != expected)
        throw std::runtime_error(what + " has " + actual + " where the model has " + expected);
}

}  // namespace ov::test
