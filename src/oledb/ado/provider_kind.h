// Which provider a connection goes through, and what the module must know about each.
#pragma once

#include <cstdint>

#include "framework/ports/connection.h"
#include "ov/text_view.h"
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
};

struct ProviderTraits {
    ProviderKind kind = ProviderKind::Other;
    OdbcSubKind subKind = OdbcSubKind::None;
    DatabaseKind dialect = DatabaseKind::Unknown;
    bool changesLocale = false;
    ProviderQuirks quirks = {};

    bool bIsOracle() const { return dialect == DatabaseKind::Oracle; }
    bool bIsSqlServer() const { return dialect == DatabaseKind::SqlServer; }
    bool bIsJet() const {
        return kind == ProviderKind::Jet || kind == ProviderKind::JetDBase || kind == ProviderKind::Ace;
    }
};

// For the ODBC bridge this asks the registry which driver serves the data source, or else takes the driver
// that the extended properties name.
ProviderTraits IdentifyProvider(TextView provider, TextView dataSource, TextView extendedProperties = {});

}  // namespace ov
