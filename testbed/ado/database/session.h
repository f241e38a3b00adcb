// One open connection to a database. Recordsets and catalogs share it, and find it closed when its
// Connection was closed before them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "testbed/ado/database/column_type.h"
#include "testbed/ado/database/connection_string.h"
#include "testbed/ado/database/sql_tokens.h"
#include "testbed/ado/odbc.h"

namespace ov::testbed::provider {

struct ColumnSchema {
    std::string name;
    ColumnType type;
    bool nullable = true;
    bool identity = false;
    bool computed = false;
};

// Every operation throws Failure.
class CSession {
public:
    explicit CSession(Destination destination, IfMissing ifMissing = IfMissing::Fail);

    bool bIsOpen() const { return m_odbc.has_value(); }
    void Close() { m_odbc.reset(); }

    Engine eGetEngine() const { return m_destination.source.engine; }
    const EngineTraits& GetTraits() const { return m_traits; }
    const Personality& GetPersonality() const { return m_destination.personality; }
    const std::string& GetUser() const { return m_destination.user; }

    void MakeReadOnly();
    bool bIsReadOnly() const { return m_readOnly; }

    // The caller's SQL as the engine will take it, with the parameters written in as literals.
    Tokens Translate(std::string_view sql, std::span<const com::Variant> parameters) const;

    // These take the engine's own SQL.
    COdbcStatement Execute(std::string_view sql, size_t rowLimit = 0);
    std::vector<TextRow> Query(std::string_view sql);
    std::vector<TextRow> QueryAbout(std::string_view table, const char* pattern);

    // Transactions nest, by savepoints. Answers the new depth.
    size_t nBegin();
    void Commit();
    void Rollback();
    bool bIsInTransaction() const { return m_depth != 0; }

    // Empty when there is no such table.
    std::vector<ColumnSchema> ReadColumns(const std::string& table);

    // A table stays out of the catalog's list for as many looks as the personality says.
    void DelayListing(const std::string& table) { m_unlisted[table] = GetPersonality().listingDelay; }
    bool bIsListedNow(const std::string& table);

private:
    template <class Work>
    auto Ask(std::string_view sql, Work work);
    std::string Savepoint() const { return "SAVEPOINT nested" + std::to_string(m_depth); }
    void RequireTransaction() const;

    const Destination m_destination;
    const EngineTraits& m_traits;
    std::optional<COdbcConnection> m_odbc;
    bool m_readOnly = false;
    size_t m_depth = 0;

    std::vector<TextRow> m_schemaStamp;
    std::map<std::string, std::vector<ColumnSchema>> m_knownColumns;
    std::map<std::string, size_t> m_unlisted;
};

using SessionPointer = std::shared_ptr<CSession>;

}  // namespace ov::testbed::provider
