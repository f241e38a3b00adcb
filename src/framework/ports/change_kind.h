#pragma once

namespace ov {

// What a write did to a row, as told to the cursors, caches and indexes that must keep in step.
enum class ChangeKind { Update = 2, Insert = 3, Delete = 4 };

// The number of no row of a record cache.
inline constexpr int kNoRow = -1;

}  // namespace ov
