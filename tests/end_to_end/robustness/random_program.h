// A program that calls the record functions at random, and holds every answer against the model's.
#pragma once

#include <random>

#include "testbed/host/data_file.h"
#include "tests/end_to_end/robustness/table_model.h"
#include "tests/support/test_database.h"

namespace ov::test {

// What the program opens to reach the players.
enum class Source { Table, ParsedQuery, UnparsedQuery };

// A program that was found before a team could be NULL draws the same lots without it.
enum class NullTeams { Never, Drawn };

// The seed decides everything: the first rows, the connection's cursors, the read options and the steps.
class RandomProgram {
public:
    static void CreateTable(TestDatabase& database);

    RandomProgram(IDriver& driver, TestDatabase& database, Source source, uint32_t seed,
                  NullTeams nullTeams = NullTeams::Drawn);
    ~RandomProgram();

    // Throws at the first failure, and at the first difference from the model.
    void Run(size_t stepCount);
    // What it has done so far, a step a line.
    std::string Transcript() const;

private:
    struct SavedPosition {
        int32_t id;
        Key key;
        Player player;
    };

    // The steps. One that makes no sense at present does nothing.
    void MoveFromAnEnd();
    void MoveOn();
    void Seek();
    void ChangeKey();
    void Reread();
    void Count();
    void SetFilter();
    void SwitchFilter();
    void SavePosition();
    void RestorePosition();
    void Add();
    void Modify();
    void Delete();
    void BeginOrEndTransaction();
    void Reopen();

    void TakeAStep();
    void Open();
    void FillTable();
    void Move(Key key, ReadMode mode);
    void Commit();
    void Rollback();
    template <class Write>
    bool bWrite(const Player& player, bool repeatsId, Write write);
    template <class Condition>
    void FreePositionsIf(Condition condition);
    bool bMayHoldRowsInMemory() const;
    Rows eRowsOfSource() const;
    bool bWouldSlipPastFilter(const Player& player) const;
    void Note(const std::string& step) { m_steps.push_back(step); }
    void CheckRead(bool expectedToFind);
    void CheckWrite();
    void CheckCurrentRecord();
    void CheckTable();
    static void Require(const std::string& what, const std::string& actual, const std::string& expected);

    // The distributions of the standard library differ between its makers, and a seed must travel.
    int nPick(int lowest, int highest);
    bool bOneIn(int chances) { return nPick(1, chances) == 1; }
    template <class Choices>
    auto PickFrom(const Choices& choices) {
        return choices[static_cast<size_t>(nPick(0, static_cast<int>(choices.size()) - 1))];
    }
    std::span<const Key> Keys() const;
    int nPickValue(Key key);
    int nPickPart(Column column);
    KeyValues PickSought(Key key);
    KeyValues PickBound(Key key);
    testbed::Value HostValueOf(Key key, const KeyValues& values) const;
    int nPickScore();
    Player PickPlayer(const TableModel::Players& others);
    TableModel::Players PickPlayers();
    testbed::ConnectionSettings PickSettings();
    ReadOptions PickHabit();
    std::string PickReadOptions();
    WriteOptions PickWriteOptions();

    TestDatabase& m_database;
    const Source m_source;
    const NullTeams m_nullTeams;
    std::mt19937 m_random;
    std::vector<std::string> m_steps;
    const ReadOptions m_habit = PickHabit();  // the options of all reads
    TableModel m_model{PickPlayers(), eRowsOfSource(),
                       m_database.bHas(Quirk::NullsSortLast) ? NullOrder::Last : NullOrder::First};
    testbed::Session m_session;
    std::optional<testbed::DataFile> m_file;
    std::vector<SavedPosition> m_positions;
};

}  // namespace ov::test
