// Reading and changing what a database holds, in the terms of ADOX.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/adox.h"
#include "testbed/ado/database/session.h"

namespace ov::testbed::provider {

struct TableEntry {
    std::string name;
    // "TABLE", "SYSTEM TABLE" or "VIEW".
    std::string type;
};

struct IndexSchema {
    std::string name;
    bool unique = false;
    bool primary = false;
    std::vector<std::string> columns;
};

struct KeySchema {
    std::string name;
    adox::KeyType type = adox::KeyType::Foreign;
    std::vector<std::string> columns;
    std::string relatedTable;
    std::vector<std::string> relatedColumns;
    adox::Rule updateRule = adox::Rule::None;
    adox::Rule deleteRule = adox::Rule::None;
};

std::vector<TableEntry> ReadTables(CSession& session);
// The primary key comes first.
std::vector<IndexSchema> ReadIndexes(CSession& session, const std::string& table);
// Primary, unique and foreign keys.
std::vector<KeySchema> ReadKeys(CSession& session, const std::string& table);

bool bAcceptsColumnType(const CSession& session, ado::DataType type);

// A type that would not read back as it is given is refused, so that the caller tries its next best.
void CreateTable(CSession& session, const std::string& table, std::span<const ColumnSchema> columns);
void AddColumn(CSession& session, const std::string& table, const ColumnSchema& column);
void DropColumn(CSession& session, const std::string& table, const std::string& column);
void CreateIndex(CSession& session, const std::string& table, const IndexSchema& index);
void DropTable(CSession& session, const TableEntry& table);

}  // namespace ov::testbed::provider
