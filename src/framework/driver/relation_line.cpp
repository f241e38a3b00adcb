/*
 * Builds the tab-separated line for one foreign key.
 */
#include "framework/driver/relation_line.h"

#include "foundation/text/format.h"

namespace ov {

CWideString RelationLine(TextView name, RelationEnd referenced, RelationEnd holder,
                         std::optional<RelationRules> rules) {
    const CWideString line = Format(u"%s\t%s\t%s\t0,N\t%s\t%s\t0,1", name, referenced.table,
                                    referenced.columns, holder.table, holder.columns);
    // Restrict for both rules adds 2021 twice; without rules the line ends at "0,1".
    return rules ? line + Format(u"\t%d\t%d", rules->onUpdate, rules->onDelete) : line;
}

}  // namespace ov
