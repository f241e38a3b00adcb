// The steps of a random program. Each notes itself, acts on the module and on the model, and compares.
#include <algorithm>

#include "tests/end_to_end/robustness/random_program.h"

namespace ov::test {

using namespace testbed;
using std::to_string;

namespace {

// The array is indexed by the enumerator's value, so its order must follow that of Key. A value
// beyond the array makes at() throw.
std::string NameOf(Key key) {
    constexpr std::array kNames{"id", "team", "team_down_score", "down_score_team"};
    return kNames.at(static_cast<size_t>(key));
}

// A list without values gives an empty text; {3, no value} gives "3, NULL".
std::string Spelt(const KeyValues& values) {
    std::string text;
    for (const std::optional<int>& value : values)
        text += (text.empty() ? "" : ", ") + (value ? to_string(*value) : "NULL");
    return text;
}

std::string NameOf(ReadMode mode) {
    constexpr std::array kNames{"First", "Last", "Next", "Previous"};
    return kNames.at(static_cast<size_t>(mode));
}

std::string WordsFor(WriteOptions options) {
    return options.bHas(WriteOption::MoveToRecord) ? ", and move there" : "";
}

std::string Outcome(ErrorKind kind) {
    return kind == ErrorKind::None ? "no error" : "error kind " + to_string(static_cast<int>(kind));
}

}  // namespace

void RandomProgram::TakeAStep() {
    using Program = RandomProgram;
    // The chances add up to 100, so a lot from 1 to 100 falls on exactly one step. The loop takes
    // them off in turn: 45 becomes 36, then 4, then -5, which is Seek. A new step must take its
    // share from the others, and a changed order or share gives old seeds other programs.
    static constexpr std::pair<void (Program::*)(), int> kChances[] = {
        {&Program::MoveFromAnEnd, 9},   {&Program::MoveOn, 32},      {&Program::Seek, 9},
        {&Program::ChangeKey, 4},       {&Program::Reread, 2},       {&Program::Count, 3},
        {&Program::SetFilter, 3},       {&Program::SwitchFilter, 3}, {&Program::SavePosition, 4},
        {&Program::RestorePosition, 4}, {&Program::Add, 8},          {&Program::Modify, 9},
        {&Program::Delete, 4},          {&Program::Reopen, 1},       {&Program::BeginOrEndTransaction, 5},
    };
    int percent = nPick(1, 100);
    for (const auto& [step, chance] : kChances) {
        if ((percent -= chance) <= 0)
            return (this->*step)();
    }
}

void RandomProgram::MoveFromAnEnd() {
    const Key key = PickFrom(Keys());
    Move(key, bOneIn(2) ? ReadMode::First : ReadMode::Last);
}

void RandomProgram::MoveOn() {
    // The model looks up the start of the move with m_places.at(), which throws for a key that has
    // no place. Such a key is passed over until a read gives it one.
    if (const Key key = PickFrom(Keys()); m_model.bKnowsPlace(key))
        Move(key, bOneIn(2) ? ReadMode::Next : ReadMode::Previous);
}

// The module moves first and the model second, with the same key, mode and count. The model's
// answer is what CheckRead then expects of the module.
void RandomProgram::Move(Key key, ReadMode mode) {
    const int count = bOneIn(4) ? nPick(2, 4) : 1;
    Note(NameOf(mode) + (count == 1 ? "" : " " + to_string(count)) + " on " + NameOf(key) +
         PickReadOptions());
    m_file->Move(mode, count, NameOf(key));
    CheckRead(m_model.Move(key, mode, count));
}

void RandomProgram::Seek() {
    const Key key = PickFrom(Keys());
    const KeyValues sought = PickSought(key);
    const bool forward = bOneIn(2);
    Note((forward ? "Seek " : "SeekLast ") + NameOf(key) + " = " + Spelt(sought) + PickReadOptions());

    const Value value = HostValueOf(key, sought);
    const bool matches = forward ? m_file->Seek(NameOf(key), value) : m_file->SeekLast(NameOf(key), value);
    const bool found = m_model.Seek(key, sought, forward);
    CheckRead(found);
    // The search may name fewer parts than the key has, so the values reached are cut to the same
    // length: {3} against a record with {3, 50} compares {3} with {3} and matches. Where no record
    // was found, resize() fills the list with NULLs, which would equal a search for NULL; the test
    // of found prevents that.
    KeyValues reached = found ? m_model.Current()->ValuesOf(key) : KeyValues();
    reached.resize(sought.size());
    Require("the match", to_string(matches), to_string(found && reached == sought));
}

// The host's value of a key: a simple one's own, a composite one's bytes.
Value RandomProgram::HostValueOf(Key key, const KeyValues& values) const {
    std::vector<Value> parts;
    for (const std::optional<int>& value : values)
        parts.push_back(value ? Value(*value) : Value());
    // A simple key needs at least one value here, as front() has no meaning on an empty list.
    return bIsComposite(key) ? m_file->KeyValue(NameOf(key), parts) : parts.front();
}

void RandomProgram::ChangeKey() {
    const Key key = PickFrom(Keys());
    if (!m_model.Current() || key == m_model.eCurrentKey())
        return;
    Note("ChangeKey to " + NameOf(key));
    m_file->ChangeKey(NameOf(key));
    // GoTo gives the new key a place on the current record, so that a later Next or Previous on it
    // starts from there. The place of the old key stays as it was.
    m_model.GoTo(key, *m_model.Current());
    CheckCurrentRecord();
}

void RandomProgram::Reread() {
    if (!m_model.Current() || m_source == Source::UnparsedQuery)
        return;
    Note("Reread");
    // The model forgets its current record when that is deleted or taken back by a rollback. One
    // that it still has must therefore exist.
    Require("the record's existence", to_string(m_file->Reread()), to_string(true));
    CheckCurrentRecord();
}

void RandomProgram::Count() {
    Note("Count");
    // The first count takes in the whole table, whatever the filter. The second leaves out rows
    // only if the filter is on and belongs to the current key, as VisibleOn decides.
    Require("the count", to_string(m_file->Count()), to_string(m_model.All().size()));
    Require("the filtered count", to_string(m_file->CountFiltered()),
            to_string(m_model.VisibleOn(m_model.eCurrentKey()).size()));
}

void RandomProgram::SetFilter() {
    if (m_source == Source::UnparsedQuery)
        return;
    KeyFilter filter{PickFrom(Keys())};
    if (bIsComposite(filter.key)) {
        // The bounds are drawn without regard to order. On team_down_score a lowest of {2, 10}
        // ranks as (2, -10) and a highest of {2, 30} as (2, -30), so the highest comes first in
        // the key and the two are swapped.
        filter.lowest = PickBound(filter.key);
        filter.highest = PickBound(filter.key);
        // The host gives the bounds in the order that the key reads.
        if (m_model.bComesBefore(filter.key, filter.highest, filter.lowest))
            std::swap(filter.lowest, filter.highest);
    } else {
        // The braces choose the form of minmax that returns copies. With two plain arguments it
        // would return references to temporaries that are gone by the next statement.
        const auto [lowest, highest] = std::minmax({nPickValue(filter.key), nPickValue(filter.key)});
        filter.lowest = {lowest};
        filter.highest = {highest};
    }
    filter.leastScore = bOneIn(3) ? std::optional(nPickScore()) : std::nullopt;
    const std::string condition = filter.leastScore ? "score >= " + to_string(*filter.leastScore) : "";
    Note("Filter " + NameOf(filter.key) + " from " + Spelt(filter.lowest) + " to " + Spelt(filter.highest) +
         " " + condition);
    m_file->Filter(NameOf(filter.key), {HostValueOf(filter.key, filter.lowest)},
                   {HostValueOf(filter.key, filter.highest)}, condition);
    // The model also makes the filter's key the current one, which later decides what Count and
    // SwitchFilter act on.
    m_model.SetFilter(filter);
}

void RandomProgram::SwitchFilter() {
    std::optional<KeyFilter> filter = m_model.Filter();
    // A filter on another key than the current one is left alone. The copy is switched and handed
    // back whole, so the model keeps the same bounds and condition.
    if (!filter || filter->key != m_model.eCurrentKey())
        return;
    filter->enabled = !filter->enabled;
    Note(filter->enabled ? "Filter on" : "Filter off");
    m_file->EnableFilter(filter->enabled);
    m_model.SetFilter(*filter);
}

void RandomProgram::SavePosition() {
    const Key key = m_model.eCurrentKey();
    // The current record and the place of the key can part: an Add without MoveToRecord makes the
    // new record current but leaves the places where they were. A position is saved only where
    // both agree.
    if (!m_model.bStandsOnCurrent(key))
        return;
    Note("SavePosition of " + m_model.Current()->Text() + " on " + NameOf(key));
    m_positions.push_back({m_file->SavePosition(), key, *m_model.Current()});
}

// A position leads back to its record, also when that is now modified or hidden by a filter.
void RandomProgram::RestorePosition() {
    if (m_positions.empty())
        return;
    // The entry stays in the list, so the same position can be restored again later.
    const SavedPosition position = PickFrom(m_positions);
    Note("RestorePosition of " + position.player.Text() + " on " + NameOf(position.key));
    m_file->RestorePosition(position.id, true);
    m_model.GoTo(position.key, position.player);
    CheckRead(true);
}

// erase_if calls its predicate once for each element, so a position is freed in the module once
// and leaves the list in the same pass.
template <class Condition>
void RandomProgram::FreePositionsIf(Condition condition) {
    std::erase_if(m_positions, [&](const SavedPosition& position) {
        const bool freed = condition(position.player);
        if (freed)
            m_file->FreePosition(position.id);
        return freed;
    });
}

// The database alone applies a filter, so rows in memory show whatever was written into them.
bool RandomProgram::bWouldSlipPastFilter(const Player& player) const {
    // A filter that is switched off counts too, since SwitchFilter may turn it on again over rows
    // written in the meantime.
    return bMayHoldRowsInMemory() && m_model.bFilterHides(player);
}

// Answers whether the write was stored: one that would repeat an identifier must be refused.
template <class Write>
bool RandomProgram::bWrite(const Player& player, bool repeatsId, Write write) {
    // All four items are set, NULLs included, so that nothing from an earlier record remains in
    // the write.
    m_file->Set({{"id", player.id},
                 {"team", player.team ? Value(*player.team) : Value()},
                 {"score", player.score},
                 {"notes", player.notes ? Value(*player.notes) : Value()}});
    if (!repeatsId) {
        write();
        return true;
    }
    // This extends the last note, so the caller must have noted its step before it calls bWrite.
    m_steps.back() += " -> refused";
    // Nothing tells the module which items of an unparsed query are unique.
    const ErrorKind expected =
        m_source == Source::UnparsedQuery ? ErrorKind::IntegrityViolation : ErrorKind::DuplicateKey;
    Require("the refusal", Outcome(ErrorOf(write).kind), Outcome(expected));
    // After a refusal the model has no current record. Steps that need one, such as Modify and
    // Delete, do nothing until a read or a successful Add provides it.
    m_model.ForgetCurrent();
    CheckWrite();
    return false;
}

void RandomProgram::Add() {
    const Player player = PickPlayer(m_model.All());
    const WriteOptions options = PickWriteOptions();
    if (bWouldSlipPastFilter(player))
        return;
    Note("Add " + player.Text() + WordsFor(options));
    if (!bWrite(player, m_model.All().contains(player.id), [&] { m_file->Add(options); }))
        return;
    // The model changes only once the module has stored the record; a refused one leaves its rows
    // untouched.
    m_model.Add(player, options);
    CheckWrite();
}

void RandomProgram::Modify() {
    if (!m_model.Current())
        return;
    // A copy is needed, because the model's Modify replaces the current record and the saved
    // positions are compared with the old one afterwards.
    const Player before = *m_model.Current();
    const Player other = PickPlayer(m_model.All());
    const Player after{bOneIn(6) ? other.id : before.id, bOneIn(2) ? other.team : before.team,
                       bOneIn(2) ? other.score : before.score, bOneIn(2) ? other.notes : before.notes};
    const WriteOptions options = PickWriteOptions();
    if (bWouldSlipPastFilter(after))
        return;
    Note("Modify " + before.Text() + " to " + after.Text() + WordsFor(options));

    // A record that keeps its identifier repeats nothing, although the table holds that identifier
    // already.
    const bool repeatsId = after.id != before.id && m_model.All().contains(after.id);
    if (!bWrite(after, repeatsId, [&] { m_file->Modify(options); }))
        return m_model.ForgetPlace(m_model.eCurrentKey());
    m_model.Modify(after, options);
    // The saved positions follow the record, so that RestorePosition expects the new values and a
    // later Rollback can tell that they were taken back.
    for (SavedPosition& position : m_positions) {
        if (position.player == before)
            position.player = after;
    }
    CheckWrite();
}

void RandomProgram::Delete() {
    if (!m_model.Current())
        return;
    // The copy outlives the model's Delete, which forgets the current record, and then picks out
    // the positions to free.
    const Player deleted = *m_model.Current();
    Note("Delete " + deleted.Text());
    m_file->Delete();
    m_model.Delete();
    FreePositionsIf([&](const Player& player) { return player == deleted; });
    CheckWrite();
}

void RandomProgram::BeginOrEndTransaction() {
    if (m_model.bInTransaction())
        return bOneIn(2) ? Commit() : Rollback();
    Note("Begin");
    m_session.Begin();
    m_model.Begin();
}

void RandomProgram::Commit() {
    Note("Commit");
    m_session.Commit();
    m_model.Commit();
    CheckWrite();
}

void RandomProgram::Rollback() {
    Note("Rollback");
    m_session.Rollback();
    m_model.Rollback();
    // This must follow the model's rollback, as bHolds compares with the restored rows. If a score
    // went from 30 to 40 in the transaction, the position carries 40, the table holds 30 again,
    // and the position is freed.
    FreePositionsIf([&](const Player& player) { return !m_model.bHolds(player); });
    CheckWrite();
}

// The positions are dropped without FreePosition, because the file they belong to is closed. The
// model keeps the rows it saved at Begin, so an open transaction can still be committed or rolled
// back afterwards.
void RandomProgram::Reopen() {
    m_positions.clear();
    m_file.reset();
    m_model.Reopen();
    Open();
}

}  // namespace ov::test
