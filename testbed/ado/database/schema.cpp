#include "testbed/ado/database/schema.h"

#include <algorithm>

#include "testbed/ado/failure.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;

constexpr int32_t kMaxPrecision = 38;

// ADOX names an index within its table, where SQLite and PostgreSQL want it unique in the whole database.
std::string IndexPrefix(const std::string& table) {
    return table + '$';
}

adox::Rule eRuleNamed(std::string_view words) {
    if (words == "CASCADE")
        return adox::Rule::Cascade;
    if (words == "SET NULL")
        return adox::Rule::SetNull;
    return words == "SET DEFAULT" ? adox::Rule::SetDefault : adox::Rule::None;
}

const TypeText* pFindType(std::span<const TypeText> texts, DataType type) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&](const TypeText& text) { return text.type == type; });
    return found == texts.end() ? nullptr : &*found;
}

std::string Definition(const CSession& session, const ColumnSchema& column) {
    const EngineTraits& engine = session.GetTraits();
    const ColumnType& type = column.type;
    const TypeText* declaration =
        pFindType(column.identity ? engine.identityDeclarations : engine.declarations, type.type);
    if (!declaration || !bAcceptsColumnType(session, type.type))
        throw Failure(oledb::kBadType, "The type of column '" + column.name + "' is not supported.", "HY004");

    const bool badSize = declaration->text.find("$n") != std::string_view::npos && type.size < 1;
    const bool badDigits =
        type.type == DataType::Numeric &&
        (type.precision < 1 || type.precision > kMaxPrecision || type.scale > type.precision);
    if (badSize || badDigits)
        throw Failure(oledb::kBadPrecision, "The size of column '" + column.name + "' is not valid.",
                      "HY104");

    const std::string name = engine.QuoteName(column.name);
    return name + ' ' +
           FillPattern(declaration->text, {{'c', name},
                                           {'n', std::to_string(type.size)},
                                           {'p', std::to_string(type.precision)},
                                           {'s', std::to_string(type.scale)}}) +
           (column.nullable || column.identity ? "" : " NOT NULL");
}

std::string NameList(const EngineTraits& engine, const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + engine.QuoteName(name);
    return list;
}

// SQLite cannot add a column that is a key or refuses NULL, so the table is made again around its rows.
void RebuildWithColumn(CSession& session, const std::string& table, const std::string& definition) {
    const std::string name = session.GetTraits().QuoteName(table);
    std::vector<std::string> columns;
    for (const ColumnSchema& column : session.ReadColumns(table))
        columns.push_back(column.name);
    std::vector<TextRow> statements = session.QueryAbout(
        table,
        "SELECT sql FROM sqlite_master WHERE tbl_name = $t AND sql IS NOT NULL ORDER BY type <> 'table'");
    if (statements.empty())
        throw Failure(oledb::kNoTable, "The table '" + table + "' does not exist.", "42S02");
    std::string& create = statements[0][0];
    create.insert(create.rfind(')'), ", " + definition);

    session.nBegin();
    try {
        session.Execute("CREATE TEMP TABLE kept_rows AS SELECT * FROM " + name);
        session.Execute("DROP TABLE " + name);
        for (const TextRow& statement : statements)
            session.Execute(statement[0]);
        session.Execute("INSERT INTO " + name + " (" + NameList(session.GetTraits(), columns) +
                        ") SELECT * FROM temp.kept_rows");
        session.Execute("DROP TABLE temp.kept_rows");
    } catch (const Failure&) {
        session.Rollback();
        throw;
    }
    session.Commit();
}

}  // namespace

std::vector<TableEntry> ReadTables(CSession& session) {
    std::vector<TableEntry> tables;
    for (const TextRow& row : session.QueryAbout({}, session.GetTraits().catalogue.tables))
        tables.push_back({row[0], row[1]});
    return tables;
}

std::vector<IndexSchema> ReadIndexes(CSession& session, const std::string& table) {
    const std::string prefix = IndexPrefix(table);
    std::vector<IndexSchema> indexes;
    for (const TextRow& row : session.QueryAbout(table, session.GetTraits().catalogue.indexes)) {
        const std::string name = row[0].substr(row[0].starts_with(prefix) ? prefix.size() : 0);
        if (indexes.empty() || indexes.back().name != name)
            indexes.push_back({name, row[1] == "1", row[2] == "1"});
        indexes.back().columns.push_back(row[3]);
    }
    return indexes;
}

std::vector<KeySchema> ReadKeys(CSession& session, const std::string& table) {
    std::vector<KeySchema> keys;
    for (const IndexSchema& index : ReadIndexes(session, table)) {
        if (index.unique)
            keys.push_back(
                {index.name, index.primary ? adox::KeyType::Primary : adox::KeyType::Unique, index.columns});
    }
    for (const TextRow& row : session.QueryAbout(table, session.GetTraits().catalogue.foreignKeys)) {
        if (keys.empty() || keys.back().type != adox::KeyType::Foreign || keys.back().name != row[0])
            keys.push_back({.name = row[0],
                            .relatedTable = row[1],
                            .updateRule = eRuleNamed(row[2]),
                            .deleteRule = eRuleNamed(row[3])});
        keys.back().columns.push_back(row[4]);
        keys.back().relatedColumns.push_back(row[5]);
    }
    return keys;
}

bool bAcceptsColumnType(const CSession& session, DataType type) {
    const std::vector<DataType>& refused = session.GetPersonality().refusedColumnTypes;
    return pFindType(session.GetTraits().declarations, type) &&
           std::find(refused.begin(), refused.end(), type) == refused.end();
}

void CreateTable(CSession& session, const std::string& table, std::span<const ColumnSchema> columns) {
    std::string definitions;
    for (const ColumnSchema& column : columns)
        definitions += (definitions.empty() ? "" : ", ") + Definition(session, column);
    session.Execute("CREATE TABLE " + session.GetTraits().QuoteName(table) + " (" + definitions + ')');
    session.DelayListing(table);
}

void AddColumn(CSession& session, const std::string& table, const ColumnSchema& column) {
    const std::string definition = Definition(session, column);
    if (session.eGetEngine() == Engine::Sqlite && (column.identity || !column.nullable))
        RebuildWithColumn(session, table, definition);
    else
        session.Execute("ALTER TABLE " + session.GetTraits().QuoteName(table) + " ADD COLUMN " + definition);
}

void DropColumn(CSession& session, const std::string& table, const std::string& column) {
    const EngineTraits& engine = session.GetTraits();
    session.Execute("ALTER TABLE " + engine.QuoteName(table) + " DROP COLUMN " + engine.QuoteName(column));
}

void CreateIndex(CSession& session, const std::string& table, const IndexSchema& index) {
    const EngineTraits& engine = session.GetTraits();
    session.Execute(std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    engine.QuoteName(IndexPrefix(table) + index.name) + " ON " + engine.QuoteName(table) +
                    " (" + NameList(engine, index.columns) + ')');
}

void DropTable(CSession& session, const TableEntry& table) {
    if (!session.GetPersonality().dropsTables)
        throw Failure(ado::ErrorNumber::FeatureNotAvailable, "The provider cannot drop tables.");
    session.Execute((table.type == "VIEW" ? "DROP VIEW " : "DROP TABLE ") +
                    session.GetTraits().QuoteName(table.name));
}

}  // namespace ov::testbed::provider
