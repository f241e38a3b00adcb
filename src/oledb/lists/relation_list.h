#pragma once

#include "foundation/text/wide_string.h"
#include "framework/driver/table_lister.h"

namespace ov {

class CAdoConnection;

// The foreign keys that leave or reach a table; those of every table for the name "*". Each has a line of
// fields between tabs: its name, the related table, its columns, "0,N", the key's own table, its columns,
// "0,1" and, in the extended form, the codes of its update and delete rules. Throws a module error.
CWideString ListRelations(CAdoConnection& connection, TextView table, TableListOptions options);

}  // namespace ov
