// The lines in which the host is told of foreign keys.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/text/wide_string.h"

namespace ov {

// The host's codes for what happens to the rows that refer to a changed one.
enum class RelationRule : int32_t { NoAction = 2020, Restrict = 2021, Cascade = 2022, SetNull = 2023 };

struct RelationRules {
    RelationRule onUpdate = RelationRule::Restrict;
    RelationRule onDelete = RelationRule::Restrict;
};

struct RelationEnd {
    TextView table;
    TextView columns;  // with commas between them, or the name of a key over them
};

// Fields between tabs: the name, the referenced end, "0,N", the end that holds the key, "0,1", and the two
// rules when they are given.
CWideString RelationLine(TextView name, RelationEnd referenced, RelationEnd holder,
                         std::optional<RelationRules> rules);

}  // namespace ov
