/*
 * Builds the steps that take the table pets through creation, reading, changes, a query, plain SQL
 * and the drop, each with the answer and the committed rows expected of it. The steps are closures
 * over one scenario and share its session, files and SQL connection, which early steps create and
 * later ones use. Each group relies on the record, position and rows that the previous one left
 * behind, so the order matters. Take runs one step and returns the text that Say gathered
 * meanwhile.
 */
#include "tests/end_to_end/robustness/scenario.h"

#include "testbed/host/host_table.h"

namespace ov::test {

using namespace testbed;

namespace {

// A fault during the creation may cost a key its index, and give a column the next type that will do. The
// scenario relies on neither.
Ref<ITableDescription> DeclarePets() {
    return DeclareTable(Scenario::kTable, {{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
                                           {"name", ItemType::WideText, 10, KeyFlag::Duplicates},
                                           {"notes", ItemType::TextMemo},
                                           {"photo", ItemType::BinaryMemo}});
}

}  // namespace

// The order by id makes the text comparable, with one space between rows. The photo comes back in
// hexadecimal, so the bytes of "JPG" read 4A5047. A missing table gives the same empty text as an
// empty one.
std::string Scenario::CommittedRows(TestDatabase& database) {
    std::string rows;
    if (database.bHasTable(kTable)) {
        for (const std::string& line : database.Lines("SELECT name, notes, photo FROM pets ORDER BY id"))
            rows += (rows.empty() ? "" : " ") + line;
    }
    return rows;
}

std::vector<Scenario::Step> Scenario::Steps() {
    std::vector<Step> steps;
    for (const std::vector<Step>& some :
         {FillingSteps(), ReadingSteps(), ChangingSteps(), QuerySteps(), SqlSteps(), ClosingSteps()})
        steps.insert(steps.end(), some.begin(), some.end());
    return steps;
}

std::string Scenario::Take(const Step& step) {
    // A step that throws may leave half an answer behind. Clearing it first keeps that out of the
    // next try.
    m_answer.clear();
    step.act();
    return m_answer;
}

std::vector<Scenario::Step> Scenario::FillingSteps() {
    // If a constructor throws inside emplace, the optional is left empty, so the step can be taken
    // again.
    return {
        {"connect", [this] { m_session.emplace(m_driver, m_database.Settings()); }},
        {"create", [this] { m_pets.emplace(*m_session, DeclarePets(), Opening::Create); }},
        {.name = "add with memos",
         .act =
             [this] {
                 m_pets->Add({{"name", m_rex}, {"notes", m_barks}, {"photo", m_photo}});
             },
         .rows = "Rex|barks|4A5047"},
        {.name = "add",
         .act =
             [this] {
                 m_pets->Add({{"name", m_tom}});
             },
         .rows = "Rex|barks|4A5047 Tom|NULL|NULL"},
        {"add a duplicate", [this] { AddDuplicate(); }, "refused"},
    };
}

// The identifier 1 is expected to be that of Rex, the first record added. Only a DuplicateKey
// counts as the refusal; another error goes on to the caller like the failure of any step. If the
// record were accepted, nothing would be said, and the answer would differ from "refused".
void Scenario::AddDuplicate() {
    try {
        m_pets->Add({{"id", 1}, {"name", m_rex}}, WriteOption::ForceAutoId);
    } catch (const ModuleError& error) {
        if (error.kind != ErrorKind::DuplicateKey)
            throw;
        Say("refused");
    }
}

// By name Rex comes before Tom, so the second Next runs off the end. The filter has a lower bound
// only, and Tom alone reaches it. The last step returns to Rex, which the changing steps then
// modify.
std::vector<Scenario::Step> Scenario::ReadingSteps() {
    return {
        {"first", [this] { SayName(*m_pets, m_pets->First("name")); }, "Rex"},
        {"read the memos",
         [this] {
             Say(m_pets->Row({"notes", "photo"}));
         },
         "barks|JPG"},
        {"save the position", [this] { m_position = m_pets->SavePosition(); }},
        {"next", [this] { SayName(*m_pets, m_pets->Next()); }, "Tom"},
        {"run off the end", [this] { SayName(*m_pets, m_pets->Next()); }, "end"},
        {"filter", [this] { m_pets->Filter("name", {m_tom}, {}); }},
        {"count", [this] { Say(std::to_string(m_pets->CountFiltered())); }, "1"},
        {"end the filter", [this] { m_pets->EnableFilter(false); }},
        {"search", [this] { Find(m_tom); }, "Tom"},
        {"restore the position", [this] { m_pets->RestorePosition(m_position, true); }},
    };
}

void Scenario::Find(const Value& name) {
    SayName(*m_pets, m_pets->Seek("name", name));
}

// Modify turns Rex into Ada, who still sorts before Tom, so Next reaches Tom and the delete falls
// on him. The steps inside a transaction state no rows, because another connection sees the change
// only after the commit. The rollback must bring back the rows of that commit.
std::vector<Scenario::Step> Scenario::ChangingSteps() {
    return {
        {"begin", [this] { m_session->Begin(); }},
        {"modify",
         [this] {
             m_pets->Modify({{"name", m_ada}, {"notes", m_purrs}});
         }},
        {.name = "commit", .act = [this] { m_session->Commit(); }, .rows = "Ada|purrs|4A5047 Tom|NULL|NULL"},
        {"go on after the commit", [this] { SayName(*m_pets, m_pets->Next()); }, "Tom"},
        {"begin again", [this] { m_session->Begin(); }},
        {"delete", [this] { m_pets->Delete(); }},
        {.name = "roll back",
         .act = [this] { m_session->Rollback(); },
         .rows = "Ada|purrs|4A5047 Tom|NULL|NULL"},
    };
}

// The rows of an unparsed query are sorted in memory, and written through their bookmarks.
std::vector<Scenario::Step> Scenario::QuerySteps() {
    // Previous leaves the query on Ada, so the delete removes her and Tom remains for the SQL
    // steps.
    return {
        {"run a query", [this] { m_query.emplace(*m_session, Unparsed("SELECT id, name FROM pets")); }},
        {"last of the query", [this] { SayName(*m_query, m_query->Last("name")); }, "Tom"},
        {"previous of the query", [this] { SayName(*m_query, m_query->Previous()); }, "Ada"},
        {.name = "delete through the query", .act = [this] { m_query->Delete(); }, .rows = "Tom|NULL|NULL"},
        {"close the query", [this] { m_query->Close(); }},
    };
}

std::vector<Scenario::Step> Scenario::SqlSteps() {
    // The update has no condition, as Tom is the only row left. His name and photo change while
    // his notes stay NULL, hence "Bob|NULL|4A5047" after the commit.
    const auto update = [this] { m_sql->Execute("UPDATE pets SET name = ?, photo = ?", {m_bob, m_photo}); };
    const auto select = [this] {
        for (const std::string& line : m_sql->Execute("SELECT name, notes FROM pets").Lines())
            Say(line);
    };
    return {
        {"connect for SQL", [this] { m_sql.emplace(m_driver, m_database.Settings()); }},
        {"begin in SQL", [this] { m_sql->Begin(); }},
        {"update in SQL", update},
        {.name = "commit in SQL", .act = [this] { m_sql->Commit(); }, .rows = "Bob|NULL|4A5047"},
        {"select in SQL", select, "Bob|NULL"},
        {"disconnect from SQL", [this] { m_sql.reset(); }},
    };
}

std::vector<Scenario::Step> Scenario::ClosingSteps() {
    const auto drop = [this] {
        m_pets->Drop();
        Say(m_database.bHasTable(kTable) ? "still there" : "gone");
    };
    // The empty text is an expectation of its own: no rows are left, which is what CommittedRows
    // gives for a missing table. Left out, it would mean that the step says nothing about the
    // rows.
    return {{"drop", drop, "gone", ""}};
}

}  // namespace ov::test
