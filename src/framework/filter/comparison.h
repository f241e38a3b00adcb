#pragma once

#include "framework/filter/condition_node.h"

namespace ov {

// What a leaf of a condition tree comes to, given how its database treats NULL and the ends of a type.
// The operator may have become a constant or a test for NULL.
struct Comparison {
    ConditionOperator op;
    bool orNull = false;  // rows with NULL in the item are accepted as well
};

// `emptyAsNull` is for a database that stores an empty text as NULL.
Comparison FoldLeaf(const CConditionNode& leaf, bool emptyAsNull);

}  // namespace ov
