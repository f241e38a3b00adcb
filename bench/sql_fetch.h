// Reading a whole result through the SQL functions, and the loop that makes the same texts over bare ADO.
#pragma once

#include "bench/sample_database.h"
#include "testbed/host/sql_connection.h"

namespace ov::bench {

inline constexpr char kSqlFetchQuery[] = "SELECT * FROM sample";

// Each reads every column of every row into a text of the host's, one variable a column, and answers the
// number of rows.
size_t nFetchAll(testbed::SqlConnection& sql);
size_t nFetchTextsByAdo(ado::Connection& connection, const AdoQuery& query);

}  // namespace ov::bench
