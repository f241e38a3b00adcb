// The foreign keys in a table's definition, as MySQL's SHOW CREATE TABLE prints it.
#pragma once

#include <vector>

#include "framework/driver/relation_line.h"

namespace ov {

struct ForeignKey {
    CWideString name;
    std::vector<CWideString> columns;
    CWideString referencedTable;
    std::vector<CWideString> referencedColumns;
    RelationRules rules;
};

// A constraint of any other shape is passed over.
std::vector<ForeignKey> ParseForeignKeys(TextView definition);

}  // namespace ov
