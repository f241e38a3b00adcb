// Plays the sibling SQL module: it turns the text of a statement into the objects of "ov/sql_module.h".
//
// It knows SELECT (joins, grouping, sub-queries in expressions, UNION, TOP and LIMIT), UPDATE, INSERT and
// DELETE; any other statement passes with its kind alone. Names may be quoted as "a", [a] or `a`. Three
// things are the host's own: ":name" is a parameter, "${table.item}" names a column in a text that is not
// parsed, and SCRIPT(...) calls the program, which no database can do. Text is UTF-8.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "ov/sql_module.h"
#include "ov/table_description.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {

struct SqlSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Parameters = std::map<std::string, Value>;

// Gives the description of a file that a statement names, or null.
using TableFinder = std::function<Ref<ITableDescription>(const std::string& name)>;

// Finds those files, and no others.
TableFinder AmongTables(std::vector<Ref<ITableDescription>> tables);

Ref<ISqlModule> ParseStatement(std::string_view sql, const TableFinder& findTable,
                               const Parameters& parameters = {});

// The condition of a filter on that table or query.
Ref<ISqlModule> ParseCondition(std::string_view condition, ITableDescription& table,
                               const Parameters& parameters = {}, const TableFinder& findTable = {});

// Only the parameters and the embedded columns are picked out.
Ref<ISqlModule> UnparsedStatement(std::string_view sql, const Parameters& parameters = {});

}  // namespace ov::testbed
