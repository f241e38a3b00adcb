// Where a data source's name leads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ov::testbed {

enum class Engine { Sqlite, PostgreSql, MariaDb };

struct DataSource {
    Engine engine = Engine::Sqlite;
    // SQLite's file, or the server's database.
    std::string database;
    // MariaDB's socket, or the folder of PostgreSQL's.
    std::string server;
    // When a user is given, a connection must name this user and password.
    std::string user;
    std::string password;
    // The ODBC driver that the registry names, from which the module and the bridge tell the dialect. Empty
    // for the engine's own.
    std::string driverName;
};

// Installs a data source while it lives, as the ODBC administrator would: with its entry in the user's
// registry. Every provider accepts the name, not only the bridge.
class CRegisteredDataSource {
public:
    CRegisteredDataSource(std::string name, DataSource source);
    CRegisteredDataSource(const CRegisteredDataSource&) = delete;
    CRegisteredDataSource& operator=(const CRegisteredDataSource&) = delete;
    ~CRegisteredDataSource();

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

std::optional<DataSource> FindDataSource(std::string_view name);

}  // namespace ov::testbed
