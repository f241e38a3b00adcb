// One life of a table, from the connection to the drop, in steps that can each be tried again.
#pragma once

#include <functional>
#include <optional>

#include "testbed/host/data_file.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::test {

class Scenario {
public:
    struct Step {
        std::string name;
        std::function<void()> act;  // throws a ModuleError when it fails
        std::string answer;
        // For a step that changes the committed rows: what they are afterwards.
        std::optional<std::string> rows;
    };

    static constexpr char kTable[] = "pets";

    Scenario(IDriver& driver, TestDatabase& database) : m_driver(driver), m_database(database) {}

    // They must be taken in order, while the scenario lives.
    std::vector<Step> Steps();
    // Answers what the step has read.
    std::string Take(const Step& step);

    // As another connection sees them. A table that is missing has none.
    static std::string CommittedRows(TestDatabase& database);

private:
    std::vector<Step> FillingSteps();
    std::vector<Step> ReadingSteps();
    std::vector<Step> ChangingSteps();
    std::vector<Step> QuerySteps();
    std::vector<Step> SqlSteps();
    std::vector<Step> ClosingSteps();

    void Say(const std::string& text) { m_answer += (m_answer.empty() ? "" : " ") + text; }
    void SayName(testbed::DataFile& file, bool found) { Say(found ? file.Get("name").Text() : "end"); }
    void AddDuplicate();
    void Find(const testbed::Value& name);

    IDriver& m_driver;
    TestDatabase& m_database;
    std::string m_answer;

    // Made ahead, because a text takes a block from the allocator that may be about to fail.
    const testbed::Value m_rex{"Rex"}, m_tom{"Tom"}, m_ada{"Ada"}, m_bob{"Bob"};
    const testbed::Value m_barks{"barks"}, m_purrs{"purrs"}, m_photo{testbed::Value::Binary("JPG")};

    std::optional<testbed::Session> m_session;
    std::optional<testbed::DataFile> m_pets;
    std::optional<testbed::DataFile> m_query;
    std::optional<testbed::SqlConnection> m_sql;
    int32_t m_position = 0;
};

}  // namespace ov::test
