// SQLite keeps any type name it is given, so it can hold more types than the servers, and plays every
// provider that has no engine here.
#include <algorithm>

#include "platform/oledb.h"
#include "testbed/ado/database/engine.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;

// Under Wine the driver is a Linux library, and drive Z is the root of its file system.
std::string DriverPath(std::string path) {
    if (path.starts_with("Z:\\") || path.starts_with("z:\\")) {
        path.erase(0, 2);
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    return path;
}

std::string ConnectionString(const DataSource& source, IfMissing ifMissing) {
    // The driver knows no quoting: what follows a semicolon would be read as its options.
    if (source.database.find(';') != std::string::npos)
        throw OdbcError({"The path of a SQLite file cannot hold a semicolon.", "08001"});
    return FillPattern(
        "Driver=SQLite3;FKSupport=1;SyncPragma=OFF;JournalMode=MEMORY;Timeout=10000;NoCreat=$n;Database=$d",
        {{'n', ifMissing == IfMissing::Create ? "0" : "1"}, {'d', DriverPath(source.database)}});
}

// The driver gives one SQL state for everything.
com::HResult nResultOf(const ProviderError& diagnostic) {
    constexpr int32_t kSqlError = 1;
    constexpr int32_t kReadOnly = 8;
    constexpr int32_t kConstraint = 19;
    constexpr int32_t kMismatch = 20;
    const auto says = [&](const char* words) {
        return diagnostic.description.find(words) != std::string::npos;
    };
    switch (diagnostic.nativeError) {
        case kReadOnly: return oledb::kPermissionDenied;
        case kConstraint: return oledb::kIntegrityViolation;
        case kMismatch: return oledb::kErrorsOccurred;
        case kSqlError: break;
        default: return com::kFail;
    }
    if (says("no such table"))
        return oledb::kNoTable;
    if (says("duplicate column"))
        return oledb::kDuplicateColumn;
    if (says("already exists"))
        return says("]index") ? oledb::kDuplicateIndex : oledb::kDuplicateTable;
    return oledb::kErrorsInCommand;
}

constexpr TypeText kDeclarations[] = {
    {DataType::Boolean, "BOOLEAN"},
    {DataType::TinyInt, "TINYINT"},
    {DataType::SmallInt, "SMALLINT"},
    {DataType::Integer, "INTEGER"},
    {DataType::BigInt, "BIGINT"},
    {DataType::UnsignedTinyInt, "TINYINT UNSIGNED"},
    {DataType::UnsignedSmallInt, "SMALLINT UNSIGNED"},
    {DataType::UnsignedInt, "INT UNSIGNED"},
    {DataType::Single, "FLOAT4"},
    {DataType::Double, "DOUBLE"},
    {DataType::Currency, "MONEY"},
    {DataType::Numeric, "NUMERIC($p,$s)"},
    {DataType::Date, "OLEDATE"},
    {DataType::DBDate, "DATE"},
    {DataType::DBTime, "TIME"},
    {DataType::DBTimeStamp, "TIMESTAMP"},
    {DataType::Guid, "UUID"},
    {DataType::VarChar, "VARCHAR2($n)"},
    {DataType::LongVarChar, "CLOB"},
    {DataType::WChar, "CHAR($n)"},
    {DataType::VarWChar, "VARCHAR($n)"},
    {DataType::LongVarWChar, "TEXT"},
    {DataType::Binary, "BINARY($n)"},
    {DataType::VarBinary, "VARBINARY($n)"},
    {DataType::LongVarBinary, "BLOB"},
};

// Only a column declared exactly INTEGER can number itself, so the name of its constraint tells its width.
constexpr TypeText kIdentityDeclarations[] = {
    {DataType::Integer, "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {DataType::BigInt, "INTEGER CONSTRAINT identity64 PRIMARY KEY AUTOINCREMENT"},
};

constexpr CatalogueQueries kCatalogue{
    .schemaStamp = "PRAGMA schema_version",
    .tables = R"(
        SELECT name, CASE WHEN type = 'view' THEN 'VIEW'
                          WHEN name LIKE 'sqlite!_%' ESCAPE '!' THEN 'SYSTEM TABLE' ELSE 'TABLE' END
        FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name)",
    .columns = R"(
        SELECT c.name, CASE WHEN c.pk AND m.sql LIKE '%identity64%' THEN 'BIGINT' ELSE c.type END,
               NOT (c."notnull" OR c.pk), COALESCE(c.pk AND m.sql LIKE '%AUTOINCREMENT%', 0), c.hidden <> 0
        FROM pragma_table_xinfo($t) c LEFT JOIN sqlite_master m ON m.type = 'table' AND m.name = $t COLLATE NOCASE
        ORDER BY c.cid)",
    // A primary key that is the row number has no index of its own.
    .indexes = R"(
        SELECT name, is_unique, is_primary, column_name FROM (
            SELECT CASE i.origin WHEN 'pk' THEN 'PrimaryKey' ELSE i.name END AS name, i."unique" AS is_unique,
                   i.origin = 'pk' AS is_primary, c.name AS column_name, i.seq AS age, c.seqno AS place
            FROM pragma_index_list($t) i, pragma_index_info(i.name) c WHERE NOT i.partial AND c.name IS NOT NULL
            UNION ALL
            SELECT 'PrimaryKey', 1, 1, name, 0, pk FROM pragma_table_info($t)
            WHERE pk AND NOT EXISTS (SELECT 1 FROM pragma_index_list($t) WHERE origin = 'pk'))
        ORDER BY is_primary DESC, age DESC, place)",
    // The names of foreign keys are not kept, so they are made up.
    .foreignKeys = R"(
        SELECT $t || '_fk' || (f.id + 1), f."table", f.on_update, f.on_delete, f."from",
               COALESCE(f."to", (SELECT name FROM pragma_table_info(f."table") WHERE pk = f.seq + 1))
        FROM pragma_foreign_key_list($t) f ORDER BY f.id, f.seq)",
};

}  // namespace

const EngineTraits kSqliteTraits{
    .driverName = "SQLite3 ODBC Driver",
    .ConnectionString = ConnectionString,
    .nResultOf = nResultOf,
    .nameQuote = '"',
    .backslashEscapes = false,
    .bytesPrefix = "X'",
    .coercesMoments = false,
    .storesSingles = false,
    .makeReadOnly = "PRAGMA query_only = 1",
    .insertNoValues = "DEFAULT VALUES",
    .lastInserted = "_rowid_ = last_insert_rowid()",
    .wantsShortInserts = false,
    .onlyOneRow = "_rowid_ = (SELECT _rowid_ FROM $t WHERE $w LIMIT 1)",
    .declarations = kDeclarations,
    .identityDeclarations = kIdentityDeclarations,
    .typeNames = {},
    .catalogue = kCatalogue,
};

}  // namespace ov::testbed::provider
