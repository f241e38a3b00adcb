/*
 * Creates a database with a random name, gives SQL access to it over a direct ODBC connection, and
 * removes it at the end. For the two servers, creating and dropping go through TellServer on a
 * short connection of its own, since the database itself is not there yet or must not be in use.
 * Query reads rows and brings values into one form through Shown; Lines, Line and bHasTable build
 * on it.
 */
#include "tests/support/test_database.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "testbed/ado/database/column_type.h"

namespace ov::test {
namespace {

using testbed::COdbcConnection;
using testbed::DataSource;
using testbed::provider::ColumnType;
using testbed::provider::Family;
using testbed::provider::TraitsOf;

// Only lower-case letters, digits and underscores, so the name needs no quotes in SQL and is not
// changed by case folding.
std::string UniqueName() {
    std::random_device random;
    return "ov_test_" + std::to_string(random()) + std::to_string(random());
}

DataSource SourceFor(Engine engine, const std::string& name) {
    // Under Wine this path means the same to the program and to the Linux driver behind it.
    if (engine == Engine::Sqlite)
        return {engine, "/tmp/" + name + ".db"};
    // Read only for the server engines, so SQLite runs without it. The value is the path under
    // which each server has its own entry.
    const char* servers = std::getenv("OV_DATABASES");
    if (!servers)
        throw std::runtime_error(
            "No database servers are running: start the tests through scripts/with-databases.");
    return {engine, name,
            std::string(servers) + (engine == Engine::PostgreSql ? "/postgresql" : "/mariadb/socket")};
}

// The source is a copy, so the change of database does not reach the caller. PostgreSQL cannot
// drop the database that a session is connected to, hence "postgres".
void TellServer(DataSource source, const std::string& sql) {
    source.database = source.engine == Engine::PostgreSql ? "postgres" : "";
    COdbcConnection(source).Execute(sql);
}

std::string Shown(const ColumnType& type, std::string value) {
    if (type.eGetFamily() == Family::Bytes) {
        const std::string literal = TraitsOf(Engine::Sqlite).QuoteBytes(value);
        // Cuts the X' in front and the quote at the end: X'01FF' has 7 characters, and the 4 from
        // position 2 are 01FF.
        return literal.substr(2, literal.size() - 3);
    }
    // "1.500" becomes "1.5", and "2.000" becomes "2." and then "2". Numbers with an exponent are
    // left alone, because in 1.5e10 the last zero counts.
    if (type.eGetFamily() != Family::Text && value.find('.') != value.npos &&
        value.find_first_of("eE") == value.npos) {
        value.erase(value.find_last_not_of('0') + 1);
        if (value.ends_with('.'))
            value.pop_back();
    }
    return value;
}

}  // namespace

// m_name must be declared before m_source, which is built from it.
TestDatabase::TestDatabase(Engine engine, std::string provider)
    : m_provider(std::move(provider)), m_name(UniqueName()), m_source(SourceFor(engine, m_name)) {
    // PostgreSQL refuses to copy a template that others are connected to; template0 accepts no
    // connections, so runs side by side do not block each other.
    if (engine == Engine::PostgreSql)
        TellServer(m_source, "CREATE DATABASE " + m_name + " TEMPLATE template0");
    if (engine == Engine::MariaDb)
        TellServer(m_source,
                   "CREATE DATABASE " + m_name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin");
    m_connection.emplace(m_source, testbed::IfMissing::Create);
    // This mode holds for this one session; other connections to the database keep their own.
    if (engine == Engine::MariaDb)
        Execute("SET sql_mode = 'STRICT_ALL_TABLES,ANSI_QUOTES,PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES'");
}

TestDatabase::~TestDatabase() {
    // The test's own connection has to be closed before the database can go.
    m_connection.reset();
    try {
        switch (m_source.engine) {
            case Engine::Sqlite: std::remove(m_source.database.c_str()); break;
            // FORCE ends sessions that are still connected, which would otherwise make the drop
            // fail.
            case Engine::PostgreSql: TellServer(m_source, "DROP DATABASE " + m_name + " WITH (FORCE)"); break;
            // A transaction that the test left open would hold this up for ever.
            case Engine::MariaDb:
                // SET STATEMENT limits the wait to 5 seconds for this one command.
                TellServer(m_source, "SET STATEMENT lock_wait_timeout = 5 FOR DROP DATABASE " + m_name);
                break;
        }
    } catch (const testbed::OdbcError& error) {
        // An exception that left the destructor would end the whole run, so the error becomes a
        // failure of this test.
        ADD_FAILURE() << "The test's database cannot be dropped: " << error.what();
    }
}

testbed::ConnectionSettings TestDatabase::Settings() const {
    return {.name = m_name, .provider = m_provider, .dataSource = m_name, .user = kUser};
}

std::string TestDatabase::ConnectionString() const {
    return "Provider=" + m_provider + ";Data source=" + m_name + ";user id=" + kUser;
}

void TestDatabase::Execute(std::string_view sql) {
    m_connection->Execute(WithTypesOf(m_source.engine, sql));
}

std::string TestDatabase::BytesLiteral(std::string_view bytes) const {
    return TraitsOf(m_source.engine).QuoteBytes(bytes);
}

std::vector<testbed::TextRow> TestDatabase::Query(std::string_view sql) {
    // Unlike Execute, this sends the text as it is, without filling in types in braces.
    testbed::COdbcStatement statement = m_connection->Execute(sql);
    std::vector<ColumnType> types;
    for (size_t column = 0; column < statement.nGetColumnCount(); ++column)
        types.push_back(
            ParseColumnType(TraitsOf(m_source.engine), statement.DescribeColumn(column).typeName));

    std::vector<testbed::TextRow> rows;
    while (statement.bFetch()) {
        testbed::TextRow& row = rows.emplace_back();
        for (const ColumnType& type : types) {
            std::string value;
            // row.size() is read before the push, so it is the index of the column being fetched.
            // A false answer means NULL.
            row.push_back(statement.bAppendValue(row.size(), type.eGetForm(), value)
                              ? Shown(type, std::move(value))
                              : "NULL");
        }
    }
    return rows;
}

std::vector<std::string> TestDatabase::Lines(std::string_view sql) {
    std::vector<std::string> lines;
    for (const testbed::TextRow& row : Query(sql)) {
        // A row of "1" and "Ada" gives "1|Ada". A '|' within a value is not escaped.
        std::string& line = lines.emplace_back(row.front());
        for (size_t column = 1; column < row.size(); ++column)
            line.append("|").append(row[column]);
    }
    return lines;
}

std::string TestDatabase::Line(std::string_view sql) {
    std::vector<std::string> lines = Lines(sql);
    // No row at all throws too, not just several.
    if (lines.size() != 1)
        throw std::runtime_error(std::to_string(lines.size()) + " rows, not one, from: " + std::string(sql));
    return std::move(lines.front());
}

bool TestDatabase::bHasTable(std::string_view name) {
    const auto& engine = TraitsOf(m_source.engine);
    const std::string_view query = engine.catalogue.tables;
    // Whatever stands before the first SELECT of the catalogue's query is cut off. The name is in
    // the first column and must match in case.
    for (const testbed::TextRow& row : Query(query.substr(query.find("SELECT")))) {
        if (row[0] == name)
            return true;
    }
    return false;
}

}  // namespace ov::test
