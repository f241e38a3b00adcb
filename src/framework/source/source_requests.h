// What the parts of a record source are asked to do.
#pragma once

#include "framework/ports/cursor.h"
#include "ov/record_options.h"

namespace ov {

struct KeyedRead {
    TextView keyName;
    Move move;
    RecordAccess access = RecordAccess::Unlocked;
    ReadOptions options;
};

// Which records a count covers: those after, before or equal to a record in the order of a key.
enum class CountKind { After, Before, Equal };

enum class TableAction { Create, Drop, Replace };

// The keys that get an index of their own when the table is created.
enum class IndexOption { UniqueKeys = 1, OtherKeys = 2 };
using IndexOptions = Flags<IndexOption>;

}  // namespace ov
