// The least that makes the SQL of ODBC and of the other providers run on SQLite. Functions are not
// translated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "testbed/ado/database/sql_tokens.h"
#include "testbed/ado/personality.h"

namespace ov::testbed::provider {

// On Oracle the user owns every table.
void TranslateForSqlite(Tokens& tokens, Dialect dialect, std::string_view user);

// The statements that give a connection Oracle's dictionary views, over SQLite's own catalogue.
std::vector<std::string> OracleDictionary(std::string_view user);

// Says a failure as Oracle would, where callers look for its numbers.
void RewordAsOracle(ProviderError& error, bool deleting);

}  // namespace ov::testbed::provider
