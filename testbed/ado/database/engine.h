// All that differs between the three engines, as data. Each has a file of its own.
//
// In the patterns, $t stands for a table, $c for a column, $w for a condition, and $n, $p and $s for a size,
// a precision and a scale.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ado_constants.h"
#include "testbed/ado/data_source.h"
#include "testbed/ado/odbc.h"

namespace ov::testbed::provider {

struct TypeText {
    ado::DataType type;
    std::string_view text;
};

// The table's name is filled in as a literal.
struct CatalogueQueries {
    // Changes whenever the schema does. Null where asking would cost as much as reading the columns again.
    const char* schemaStamp;
    // Name, ADOX type.
    const char* tables;
    // Name, declared type, and 0 or 1 for each of: nullable, numbers itself, computed.
    const char* columns;
    // One row for each column, in key order: index name, unique, primary, column.
    const char* indexes;
    // One row for each column, in key order: key name, related table, update rule, delete rule, column,
    // related column.
    const char* foreignKeys;
};

struct EngineTraits {
    // As the registry names the driver.
    const char* driverName;
    std::string (*ConnectionString)(const DataSource& source, IfMissing ifMissing);
    com::HResult (*nResultOf)(const ProviderError& diagnostic);

    char nameQuote;
    bool backslashEscapes;
    const char* bytesPrefix;
    // Whether a time of day is compared with a moment by its time alone.
    bool coercesMoments;
    // Whether a four-byte real is stored as one, and so differs from the digits that it is written with.
    bool storesSingles;

    const char* makeReadOnly;
    const char* insertNoValues;
    // The condition that finds the row just inserted. Null where INSERT can return it.
    const char* lastInserted;
    // Whether the driver loses the result of an INSERT that is very long.
    bool wantsShortInserts;
    // A condition that holds for only one of the rows that meet $w.
    const char* onlyOneRow;

    // How each type that will read back as it was asked for is declared.
    std::span<const TypeText> declarations;
    // The same, for a column that numbers itself.
    std::span<const TypeText> identityDeclarations;
    // The type names that mean something else here than usually.
    std::span<const TypeText> typeNames;
    CatalogueQueries catalogue;

    std::string QuoteName(std::string_view name) const;
    std::string QuoteText(std::string_view text) const;
    std::string QuoteBytes(std::string_view bytes) const;
};

extern const EngineTraits kSqliteTraits;
extern const EngineTraits kPostgreSqlTraits;
extern const EngineTraits kMariaDbTraits;

const EngineTraits& TraitsOf(Engine engine);

// The result that a provider gives for the standard classes of SQL states.
com::HResult nResultOfState(std::string_view sqlState);

std::string FillPattern(std::string_view pattern,
                        std::initializer_list<std::pair<char, std::string_view>> values);

}  // namespace ov::testbed::provider
