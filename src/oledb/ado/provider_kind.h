// Which provider a connection goes through, and what the module must know about each.
#pragma once

#include <cstdint>

#include "ov/text_view.h"
#include "sql/connection/dialect.h"
#include "sql/statement/type_classes.h"

namespace ov {

enum class ProviderKind : int32_t {
    Other = 2,
    Jet = 3,
    Oracle = 4,
    OldOracle = 5,
    SqlServer = 6,
    MySql = 7,
    OdbcBridge = 8,
    Pervasive = 9,
    JetDBase = 10,  // Jet or ACE on dBase or Paradox files
    QfSql = 11,
    Db2 = 12,
    Ace = 13,
};

// The driver behind the ODBC bridge.
enum class OdbcSubKind : int32_t {
    None = 1,  // the provider is not the bridge
    Other = 2,
    Access = 3,
    Oracle = 4,
    SqlServer = 6,
    MySql = 7,
    Pervasive = 8,
    Db2 = 9,
    QfSql = 10,
    PostgreSql = 11,
    Sqlite = 12,
};

// Which of the type-name columns a provider's column types are written from.
enum class TypeNameFamily { Other, Oracle, SqlServer, Jet };

// What the module must do differently for a provider, or for the driver behind the bridge.
struct ProviderQuirks {
    TextView catalogKey = u"Initial Catalog";  // the option that names the initial catalog
    bool hasDatabasePassword = false;          // a password without a user protects the file as a whole
    TypeClasses conversionTypes = {};          // mishandled as parameters, so they start as literals
    bool hidesParameterTypeErrors = false;     // a refused parameter type is reported like any failure
    bool staticClientCursor = false;           // results are read through a static client cursor
    bool readsStatementsOnClient = false;      // a statement's result is read forward through a client cursor
    bool listsTablesItCannotProbe = false;     // "no such table" from the probe may be wrong
    bool failsProbesOfListedTables = false;    // a failed probe may be of a table that the catalog lists
    int32_t memoTextSize = 0;                  // a text column of this size is a memo
    bool narrowWideText = false;               // the columns called wide hold 8-bit text
    bool distrustsPrimaryKeyFlag = false;      // an index's primary-key flag is not to be believed
    TypeNameFamily typeNames = TypeNameFamily::Other;
    bool quotesOnlyWhenNeeded = false;         // a name is quoted only where it must be, whatever the quotes
    bool failureMayHideParameterType = false;  // a general failure may be a refused parameter type
    int64_t parentKeyMissingCode = 0;          // the base code of an update whose parent key is missing
    bool explainsRefusalFromMessage = false;   // a refused write is explained from the provider's message
    bool readsKeysFromIndexViews = false;      // keys are read from the server's own index views
    bool createsTablesInSql = false;           // tables are created and dropped by SQL, never by the catalog
    bool numbersIndexNames = false;            // index names are short, numbered and unique in the schema
    bool storesEmptyTextAsNull = false;        // an empty text written through a query comes back as NULL
    bool listsTablesOfUser = false;            // tables are listed by the server's views, for the user
    bool bracketsParameterMarkers = false;     // a parameter marker stands in parentheses
    bool refusesGivenAutoId = false;           // an automatic column refuses a value from the host
    bool refusesChangedAutoId = false;         // an automatic column refuses a new value in an update
    bool writesTimesOnADay = false;            // a time literal for a date-time column is a date-time
    bool datesHaveTimes = false;               // a date column is one type with the date-time
    bool writesCatalogLazily = false;          // a new table appears in the catalog only after a while
    bool sortsLongColumns = false;             // memo columns may stand in an ORDER BY
    int32_t maxSortColumns = 0;                // when set, the columns that an ORDER BY takes
};

struct ProviderTraits {
    ProviderKind kind = ProviderKind::Other;
    OdbcSubKind subKind = OdbcSubKind::None;
    const Dialect* dialect = &DialectOfUnknownDatabase();  // the row of the database that it reaches
    bool changesLocale = false;
    ProviderQuirks quirks = {};
};

// For the ODBC bridge this asks the registry which driver serves the data source, or else takes the driver
// that the extended properties name.
ProviderTraits IdentifyProvider(TextView provider, TextView dataSource, TextView extendedProperties = {});

// The provider as it must be named for the data source, which is mostly as the host named it.
TextView ProviderNameToSend(TextView provider, TextView dataSource);

}  // namespace ov
