#include "testbed/ado/database/session.h"

#include "testbed/ado/database/cell.h"
#include "testbed/ado/database/sqlite_translation.h"
#include "testbed/ado/failure.h"
#include "testbed/ado/watchers.h"

namespace ov::testbed::provider {

// Gives a refused statement the result code that a provider would.
template <class Work>
auto CSession::Ask(std::string_view sql, Work work) {
    if (!m_odbc)
        throw Failure(ado::ErrorNumber::InvalidConnection, "The connection is closed.");
    CWatchers::NoteEngineStatement(sql);
    try {
        return work(*m_odbc);
    } catch (OdbcError& error) {
        const com::HResult result = m_traits.nResultOf(error.diagnostic);
        if (GetPersonality().dialect == Dialect::Oracle)
            RewordAsOracle(error.diagnostic, sql.starts_with("DELETE"));
        throw Failure(result, {error.diagnostic});
    }
}

CSession::CSession(Destination destination, IfMissing ifMissing)
    : m_destination(std::move(destination)), m_traits(TraitsOf(m_destination.source.engine)) {
    try {
        m_odbc.emplace(m_destination.source, ifMissing);
    } catch (const OdbcError& error) {
        const ProviderError summary{"The database '" + m_destination.source.database + "' cannot be opened.",
                                    "08001"};
        throw Failure(com::kFail, std::vector{summary, error.diagnostic});
    }
    if (eGetEngine() == Engine::Sqlite && GetPersonality().dialect == Dialect::Oracle) {
        for (const std::string& statement : OracleDictionary(GetUser()))
            Execute(statement);
    }
}

void CSession::MakeReadOnly() {
    Execute(m_traits.makeReadOnly);
    m_readOnly = true;
}

Tokens CSession::Translate(std::string_view sql, std::span<const com::Variant> parameters) const {
    Tokens tokens = Tokenize(m_traits, sql);
    size_t next = 0;
    for (Token& token : tokens) {
        if (!token.bIs("?"))
            continue;
        if (next == parameters.size())
            throw Failure(oledb::kParameterNotOptional, "No value was given for a parameter.", "07002");
        const com::Variant& value = parameters[next++];
        token.kind = value.vt == com::VarType::Date ? TokenKind::Moment : TokenKind::Text;
        token.text = LiteralOfVariant(m_traits, value) + ' ';
        token.lead += ' ';
    }
    if (next != parameters.size())
        throw Failure(oledb::kErrorsInCommand, "There are more parameters than markers.", "07009");
    if (tokens.empty())
        throw Failure(oledb::kErrorsInCommand, "The statement is empty.", "42000");
    if (eGetEngine() == Engine::Sqlite)
        TranslateForSqlite(tokens, GetPersonality().dialect, GetUser());
    return tokens;
}

COdbcStatement CSession::Execute(std::string_view sql, size_t rowLimit) {
    return Ask(sql, [&](COdbcConnection& odbc) { return odbc.Execute(sql, rowLimit); });
}

std::vector<TextRow> CSession::Query(std::string_view sql) {
    return Ask(sql, [&](COdbcConnection& odbc) { return odbc.Query(sql); });
}

std::vector<TextRow> CSession::QueryAbout(std::string_view table, const char* pattern) {
    // SQLite's driver tells a query by its very first characters.
    const std::string_view sql = pattern;
    return Query(FillPattern(sql.substr(sql.find_first_not_of("\n ")), {{'t', m_traits.QuoteText(table)}}));
}

size_t CSession::nBegin() {
    if (m_depth == 0)
        Ask("BEGIN", [](COdbcConnection& odbc) { odbc.Begin(); });
    else
        Execute("SAVEPOINT nested" + std::to_string(m_depth + 1));
    return ++m_depth;
}

void CSession::RequireTransaction() const {
    if (m_depth == 0)
        throw Failure(oledb::kNoTransaction, "No transaction is active.", "25000");
}

void CSession::Commit() {
    RequireTransaction();
    if (m_depth == 1)
        Ask("COMMIT", [](COdbcConnection& odbc) { odbc.Commit(); });
    else
        Execute("RELEASE " + Savepoint());
    --m_depth;
}

void CSession::Rollback() {
    RequireTransaction();
    // The stamp goes back with the schema, and may come to the same number by another way.
    m_knownColumns.clear();
    if (m_depth == 1)
        Ask("ROLLBACK", [](COdbcConnection& odbc) { odbc.Rollback(); });
    else
        Execute("ROLLBACK TO " + Savepoint());
    --m_depth;
}

std::vector<ColumnSchema> CSession::ReadColumns(const std::string& table) {
    if (const char* stampQuery = m_traits.catalogue.schemaStamp) {
        if (std::vector<TextRow> stamp = Query(stampQuery); stamp != m_schemaStamp) {
            m_schemaStamp = std::move(stamp);
            m_knownColumns.clear();
        }
        if (const auto known = m_knownColumns.find(table); known != m_knownColumns.end())
            return known->second;
    }
    std::vector<ColumnSchema> columns;
    for (const TextRow& row : QueryAbout(table, m_traits.catalogue.columns)) {
        ColumnType type = ParseColumnType(m_traits, row[1]);
        if (const auto shown = GetPersonality().shownTypes.find(type.type);
            shown != GetPersonality().shownTypes.end())
            type = MakeColumnType(shown->second);
        columns.push_back({row[0], type, row[2] == "1", row[3] == "1", row[4] == "1"});
    }
    return m_knownColumns[table] = columns;
}

bool CSession::bIsListedNow(const std::string& table) {
    const auto unlisted = m_unlisted.find(table);
    if (unlisted == m_unlisted.end() || unlisted->second == 0)
        return true;
    --unlisted->second;
    return false;
}

}  // namespace ov::testbed::provider
