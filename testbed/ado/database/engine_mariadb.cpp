#include "platform/oledb.h"
#include "testbed/ado/database/engine.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;

// The option makes an UPDATE count the rows it found, not those it changed.
std::string ConnectionString(const DataSource& source, IfMissing) {
    return "Driver=MariaDB Unicode;Charset=utf8mb4;Option=2;UID=tester;Socket=" + source.server +
           (source.database.empty() ? "" : ";Database=" + source.database);
}

com::HResult nResultOf(const ProviderError& diagnostic) {
    constexpr int32_t kDuplicateKeyName = 1061;
    constexpr int32_t kColumnTooLong = 1074;
    constexpr int32_t kNoDefaultValue = 1364;
    constexpr int32_t kUnknownType = 4161;
    switch (diagnostic.nativeError) {
        case kDuplicateKeyName: return oledb::kDuplicateIndex;
        case kColumnTooLong: return oledb::kBadPrecision;
        case kNoDefaultValue: return oledb::kIntegrityViolation;
        case kUnknownType: return oledb::kBadTypeName;
        default: return nResultOfState(diagnostic.sqlState);
    }
}

constexpr TypeText kDeclarations[] = {
    {DataType::Boolean, "BOOLEAN"},
    {DataType::TinyInt, "TINYINT"},
    {DataType::SmallInt, "SMALLINT"},
    {DataType::Integer, "INT"},
    {DataType::BigInt, "BIGINT"},
    {DataType::UnsignedTinyInt, "TINYINT UNSIGNED"},
    {DataType::UnsignedSmallInt, "SMALLINT UNSIGNED"},
    {DataType::UnsignedInt, "INT UNSIGNED"},
    {DataType::UnsignedBigInt, "BIGINT UNSIGNED"},
    {DataType::Single, "FLOAT"},
    {DataType::Double, "DOUBLE"},
    {DataType::Numeric, "DECIMAL($p,$s)"},
    {DataType::DBDate, "DATE"},
    {DataType::DBTime, "TIME(3)"},
    {DataType::DBTimeStamp, "DATETIME(3)"},
    {DataType::Guid, "UUID"},
    {DataType::WChar, "CHAR($n)"},
    {DataType::VarWChar, "VARCHAR($n)"},
    {DataType::LongVarWChar, "LONGTEXT"},
    {DataType::Binary, "BINARY($n)"},
    {DataType::VarBinary, "VARBINARY($n)"},
    {DataType::LongVarBinary, "LONGBLOB"},
};

// A column that numbers itself must be a key.
constexpr TypeText kIdentityDeclarations[] = {
    {DataType::Integer, "INT AUTO_INCREMENT UNIQUE"},
    {DataType::BigInt, "BIGINT AUTO_INCREMENT UNIQUE"},
};

constexpr TypeText kTypeNames[] = {{DataType::Single, "FLOAT"}, {DataType::VarBinary, "BIT"}};

constexpr CatalogueQueries kCatalogue{
    .schemaStamp = nullptr,
    .tables = R"(
        SELECT table_name, IF(table_type = 'VIEW', 'VIEW', 'TABLE') FROM information_schema.tables
        WHERE table_schema = DATABASE() ORDER BY BINARY table_name)",
    .columns = R"(
        SELECT column_name, IF(column_type = 'tinyint(1)', 'boolean', column_type),
               is_nullable = 'YES', extra LIKE '%auto_increment%', is_generated = 'ALWAYS'
        FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = $t
        ORDER BY ordinal_position)",
    .indexes = R"(
        SELECT index_name, NOT non_unique, index_name = 'PRIMARY', column_name FROM information_schema.statistics
        WHERE table_schema = DATABASE() AND table_name = $t
        ORDER BY index_name <> 'PRIMARY', non_unique, index_name, seq_in_index)",
    .foreignKeys = R"(
        SELECT k.constraint_name, k.referenced_table_name, r.update_rule, r.delete_rule, k.column_name, k.referenced_column_name
        FROM information_schema.key_column_usage k JOIN information_schema.referential_constraints r
            ON r.constraint_name = k.constraint_name
        WHERE k.table_schema = DATABASE() AND k.table_name = $t AND k.referenced_table_name IS NOT NULL
            AND r.constraint_schema = DATABASE() AND r.table_name = $t
        ORDER BY k.constraint_name, k.ordinal_position)",
};

}  // namespace

const EngineTraits kMariaDbTraits{
    .driverName = "MariaDB Driver for MySQL",
    .ConnectionString = ConnectionString,
    .nResultOf = nResultOf,
    .nameQuote = '`',
    .backslashEscapes = true,
    .bytesPrefix = "X'",
    .coercesMoments = false,
    .storesSingles = true,
    .makeReadOnly = "SET SESSION TRANSACTION READ ONLY",
    .insertNoValues = "VALUES ()",
    .lastInserted = nullptr,
    .wantsShortInserts = true,
    .onlyOneRow = "$w LIMIT 1",
    .declarations = kDeclarations,
    .identityDeclarations = kIdentityDeclarations,
    .typeNames = kTypeNames,
    .catalogue = kCatalogue,
};

}  // namespace ov::testbed::provider
