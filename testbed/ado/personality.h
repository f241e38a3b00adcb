// What tells one provider from another. A personality is laid over whichever engine holds the data.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado_constants.h"
#include "platform/oledb.h"

namespace ov::testbed {

// The providers that are installed, by the names that choose them. A version may follow the name.
inline constexpr char kBridgeProvider[] = "MSDASQL";
inline constexpr char kJetProvider[] = "Microsoft.Jet.OLEDB.4.0";
inline constexpr char kAceProvider[] = "Microsoft.ACE.OLEDB.12.0";
inline constexpr char kSqlServerProvider[] = "SQLOLEDB";
inline constexpr char kSqlNativeProvider[] = "SQLNCLI";
inline constexpr char kOracleProvider[] = "OraOLEDB.Oracle";
inline constexpr char kOlderOracleProvider[] = "MSDAORA";
inline constexpr char kMySqlProvider[] = "MySQLProv";
inline constexpr char kDb2Provider[] = "IBMDADB2";
inline constexpr char kPervasiveProvider[] = "Pervasive.SQL";
inline constexpr char kPlainProvider[] = "Plain.OLEDB";

// The SQL that the caller speaks. On SQLite it is translated, as little as will make it run.
enum class Dialect { Engine, Jet, SqlServer, Oracle, MySql };

enum class IdentityRule {
    // The field says it is not updatable, but takes a value all the same.
    TakesValue,
    RefusesValue,
    // The field is updatable, and holds its number as soon as the row is begun.
    NumberedAtAddNew,
};

// The bits of a set of cursor options.
template <class... Options>
constexpr int32_t OptionBits(Options... options) {
    return (static_cast<int32_t>(options) | ... | 0);
}

inline constexpr int32_t kWritingOptions =
    OptionBits(ado::CursorOption::AddNew, ado::CursorOption::Delete, ado::CursorOption::Update,
               ado::CursorOption::UpdateBatch);
inline constexpr int32_t kScrollingOptions =
    OptionBits(ado::CursorOption::MovePrevious, ado::CursorOption::Bookmark, ado::CursorOption::Find,
               ado::CursorOption::ApproxPosition, ado::CursorOption::HoldRecords);
inline constexpr int32_t kUsualOptions =
    kWritingOptions | kScrollingOptions | OptionBits(ado::CursorOption::Notify, ado::CursorOption::Resync);

// Whatever its type, a cursor shows the rows as they were when it was opened, and its own writes.
struct CursorRules {
    // What is given for every wish but forward-only, which is always granted on the server.
    ado::CursorType type = ado::CursorType::Static;
    // What Supports answers. A forward-only or read-only cursor loses the options it cannot have.
    int32_t options = kUsualOptions;
    // When false, RecordCount and AbsolutePosition are -1.
    bool countsRows = true;
    bool knowsPosition = true;
    // Whether moves still land on deleted rows, which then show their Status.
    bool keepsDeletedRows = false;
};

struct Personality {
    std::string name;
    std::string description;
    Dialect dialect = Dialect::Engine;

    // Without server cursors every recordset is moved to the client.
    std::optional<CursorRules> server = CursorRules{.type = ado::CursorType::Keyset};
    CursorRules client;
    bool knowsActualSize = true;
    // Added to the size that a field reports for a value that is not NULL.
    int32_t actualSizeError = 0;

    // Without any, the schema of literals is not served.
    std::map<oledb::Literal, std::string> literals;

    // A statement with a parameter of one of these types fails with the result.
    std::vector<ado::DataType> refusedParameterTypes;
    com::HResult refusedParameterResult = oledb::kErrorsOccurred;

    // Beside those that the engine cannot give back as they were asked for.
    std::vector<ado::DataType> refusedColumnTypes;
    // How columns of a type are shown, where the provider has no such type.
    std::map<ado::DataType, ado::DataType> shownTypes;
    IdentityRule identity = IdentityRule::TakesValue;
    bool hasIdentityProperties = true;

    bool dropsTables = true;
    // For how many looks into the catalog a table that was just appended stays unlisted.
    size_t listingDelay = 0;
};

// Changes the personality of every connection that is opened while it lives.
//
//   const CScopedPersonality holes([](Personality& p) { p.server->keepsDeletedRows = true; });
class CScopedPersonality {
public:
    explicit CScopedPersonality(std::function<void(Personality&)> change);
    CScopedPersonality(const CScopedPersonality&) = delete;
    CScopedPersonality& operator=(const CScopedPersonality&) = delete;
    ~CScopedPersonality();

private:
    std::function<void(Personality&)> m_change;
};

// In the order in which the enumerator lists them.
const std::vector<Personality>& InstalledProviders();

// None for a provider that is not installed. The bridge takes its dialect from the name of the ODBC driver.
std::optional<Personality> FindPersonality(std::string_view provider, std::string_view driverName);

}  // namespace ov::testbed
