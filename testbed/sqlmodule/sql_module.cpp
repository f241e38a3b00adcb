/*
 * Offers the ways from SQL text to an ISqlModule. The parser builds a sql::Query from the text and
 * parameters alone, and the binder then works on that same object with the table finder, so
 * binding has to follow parsing. An unparsed statement skips the binder and needs no tables.
 */
#include "testbed/sqlmodule/sql_module.h"

#include "foundation/text/text_helpers.h"
#include "testbed/sqlmodule/binder.h"
#include "testbed/sqlmodule/parser.h"

namespace ov::testbed {

TableFinder AmongTables(std::vector<Ref<ITableDescription>> tables) {
    // The finder owns its list of references, so it may outlive the caller's. Case is ignored for
    // ASCII letters only, and the first match wins.
    return [tables = std::move(tables)](const std::string& name) -> Ref<ITableDescription> {
        for (const Ref<ITableDescription>& table : tables) {
            if (bEqualAsciiNoCase(table->pszGetFileName(), Widen(name)))
                return table;
        }
        return nullptr;
    };
}

Ref<ISqlModule> ParseStatement(std::string_view sql, const TableFinder& findTable,
                               const Parameters& parameters) {
    const Ref<sql::Query> query = sql::Parser(sql, parameters).Statement();
    sql::BindStatement(*query, findTable);
    return query;
}

Ref<ISqlModule> ParseCondition(std::string_view condition, ITableDescription& table,
                               const Parameters& parameters, const TableFinder& findTable) {
    const Ref<sql::Query> query = sql::Parser(condition, parameters).Condition();
    sql::BindCondition(*query, table, findTable);
    return query;
}

Ref<ISqlModule> UnparsedStatement(std::string_view sql, const Parameters& parameters) {
    return sql::Parser(sql, parameters).Unparsed();
}

}  // namespace ov::testbed
