// The foreign keys in a table's definition, as MySQL's SHOW CREATE TABLE prints it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/text/wide_string.h"

namespace ov {

// The host's codes for what happens to the rows that refer to a changed one.
enum class RelationRule : int32_t { NoAction = 2020, Restrict = 2021, Cascade = 2022, SetNull = 2023 };

struct ForeignKey {
    CWideString name;
    std::vector<CWideString> columns;
    CWideString referencedTable;
    std::vector<CWideString> referencedColumns;
    RelationRule onUpdate = RelationRule::Restrict;
    RelationRule onDelete = RelationRule::Restrict;
};

// A constraint of any other shape is passed over.
std::vector<ForeignKey> ParseForeignKeys(TextView definition);

}  // namespace ov
