#include "testbed/ado/database/sqlite_translation.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {

// Oracle keeps plain names in upper case. One table of SYS is listed, so that there is a system table to
// leave out.
std::vector<std::string> OracleDictionary(std::string_view user) {
    constexpr const char* kViews[] = {
        "DUAL (DUMMY) AS SELECT 'X'",
        R"(ALL_TABLES (OWNER, TABLE_NAME) AS SELECT $u, upper(name) FROM main.sqlite_master
            WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' UNION ALL SELECT 'SYS', 'DUAL')",
        "ALL_VIEWS (OWNER, VIEW_NAME) AS SELECT $u, upper(name) FROM main.sqlite_master WHERE type = 'view'",
        "ALL_SYNONYMS (OWNER, SYNONYM_NAME, TABLE_OWNER) AS SELECT '', '', '' WHERE 0",
        "ALL_SOURCE (OWNER, NAME, TYPE) AS SELECT '', '', '' WHERE 0",
        R"(INDEX_PARTS (INDEX_NAME, IS_UNIQUE, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION) AS
            SELECT upper(i.name), i."unique", upper(t.name), upper(c.name), c.seqno + 1
            FROM main.sqlite_master t, pragma_index_list(t.name) i, pragma_index_info(i.name) c WHERE t.type = 'table'
            UNION ALL
            SELECT 'SYS_C' || t.rootpage, 1, upper(t.name), upper(c.name), c.pk
            FROM main.sqlite_master t, pragma_table_info(t.name) c WHERE t.type = 'table' AND c.pk
                AND NOT EXISTS (SELECT 1 FROM pragma_index_list(t.name) WHERE origin = 'pk'))",
        R"(ALL_INDEXES (OWNER, INDEX_NAME, UNIQUENESS) AS
            SELECT DISTINCT $u, INDEX_NAME, iif(IS_UNIQUE, 'UNIQUE', 'NONUNIQUE') FROM INDEX_PARTS)",
        R"(ALL_IND_COLUMNS (INDEX_OWNER, INDEX_NAME, TABLE_OWNER, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION) AS
            SELECT $u, INDEX_NAME, $u, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION FROM INDEX_PARTS)",
    };
    const std::string owner = kSqliteTraits.QuoteText(UpperAscii(user));
    std::vector<std::string> statements;
    for (const char* view : kViews)
        statements.push_back("CREATE TEMP VIEW " + FillPattern(view, {{'u', owner}}));
    return statements;
}

void RewordAsOracle(ProviderError& error, bool deleting) {
    const std::pair<const char*, int32_t> numbers[] = {
        {"UNIQUE constraint", 1},
        {"no such table", 942},
        {"NOT NULL constraint", 1400},
        {"CHECK constraint", 2290},
        {"FOREIGN KEY constraint", deleting ? 2292 : 2291},
    };
    for (const auto& [words, number] : numbers) {
        if (error.description.find(words) == std::string::npos)
            continue;
        const std::string digits = std::to_string(number);
        error.description = "ORA-" + std::string(5 - digits.size(), '0') + digits + ": " + error.description;
        error.nativeError = number;
        return;
    }
}

}  // namespace ov::testbed::provider
