// Gives the names of a parsed text their meaning: files their descriptions, columns their items, stars their
// columns, sort entries their place in the result, and expressions a type. A name that means nothing stays
// unbound, for the module or the database to complain about.
#pragma once

#include "testbed/sqlmodule/sql_module.h"
#include "testbed/sqlmodule/tree.h"

namespace ov::testbed::sql {

void BindStatement(Query& query, const TableFinder& findTable);
void BindCondition(Query& query, ITableDescription& table, const TableFinder& findTable);

}  // namespace ov::testbed::sql
