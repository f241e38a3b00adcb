// A table without a unique key can hold twins: records that no condition tells apart. They sort next to each
// other, so a cursor's place among them is a matter of counting.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/ports/cursor.h"

namespace ov {

// Where a move from one record ends: on the n-th of its twins (itself included), or n records beyond them.
struct MoveTarget {
    bool amongTwins;
    int64_t count;
};

// For a record that is the only one of its kind.
constexpr MoveTarget TargetOf(const Move& move) {
    return move.count == 0 ? MoveTarget{true, 1} : MoveTarget{false, move.count};
}

// `twins` is how many such records the table holds now, which may be fewer than when the cursor passed them.
inline MoveTarget TargetOf(const Move& move, const CursorRow& from, int64_t twins) {
    const int64_t others = std::max<int64_t>(from.gone ? twins : twins - 1, 0);
    const int64_t before = from.repeatCount >= 0 ? std::min<int64_t>(from.repeatCount, others)
                                                 : std::max<int64_t>(others + from.repeatCount + 1, 0);
    const int64_t after = others - before;

    if (move.count == 0)
        return {true, std::clamp<int64_t>(twins, 1, before + 1)};
    if (bReadsForward(move.mode))
        return move.count <= after ? MoveTarget{true, twins - after + move.count}
                                   : MoveTarget{false, move.count - after};
    return move.count <= before ? MoveTarget{true, before + 1 - move.count}
                                : MoveTarget{false, move.count - before};
}

}  // namespace ov
