#pragma once

#include "foundation/text/wide_string.h"
#include "framework/driver/table_lister.h"

namespace ov {

class CAdoConnection;

// The foreign keys that leave or reach a table; those of every table for the name "*". Each has a line,
// which in the extended form ends with its rules. Throws a module error.
CWideString ListRelations(CAdoConnection& connection, TextView table, TableListOptions options);

}  // namespace ov
