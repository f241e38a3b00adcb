// The modes and option bits of the record functions.
#pragma once

#include <cstdint>

#include "ov/flags.h"

namespace ov {

enum class ReadMode : int32_t { First = 0, Last = 1, Next = 2, Previous = 3 };

constexpr bool bStartsRead(ReadMode mode) {
    return mode == ReadMode::First || mode == ReadMode::Last;
}
constexpr bool bReadsForward(ReadMode mode) {
    return mode == ReadMode::First || mode == ReadMode::Next;
}

// The same move, seen from the other end.
constexpr ReadMode eMirror(ReadMode mode) {
    if (bStartsRead(mode))
        return bReadsForward(mode) ? ReadMode::Last : ReadMode::First;
    return bReadsForward(mode) ? ReadMode::Previous : ReadMode::Next;
}

enum class ReadOption : uint32_t {
    // Leave out repeated rows when no key tells the records apart.
    Distinct = 0x800,
    // A first or last read may use the rows at hand, and need not ask the database again.
    NoRefresh = 0x2000,
    // The rows being browsed count as one set: a query keeps them in memory for all its keys, and a count
    // is of those rows, so it applies the filter.
    BrowsedSet = 0x4000,
    // The key takes over the active filter of the key that was read before.
    CarryFilter = 0x8000,
    // The host will not go back, so any cursor will do and nothing is cached.
    ForwardOnly = 0x10000,
    // Read a query in the order of its own ORDER BY, whatever the key.
    QueryOrder = 0x20000,
    // A search ends with the rows that equal its value.
    NoContinuation = 0x40000,
    // Nothing is cached, and records with equal keys come in no particular order.
    SinglePass = 0x100000,
};
using ReadOptions = Flags<ReadOption>;
inline constexpr ReadOptions kUncachedRead{ReadOption::ForwardOnly, ReadOption::SinglePass};

enum class WriteOption : uint32_t {
    // Reading goes on from the written record.
    MoveToRecord = 0x40,
    // The automatic identifier is written as the record has it. The module also sets this when it adds a
    // deleted record again.
    KeepAutoId = 0x100,
    // The module numbers the automatic identifier, even where the database would.
    NumberAutoId = 0x200,
    // The host has chosen the automatic identifier.
    ForceAutoId = 0x400,
};
using WriteOptions = Flags<WriteOption>;
inline constexpr WriteOptions kGivenAutoId{WriteOption::KeepAutoId, WriteOption::ForceAutoId};

// For running a query as a data file.
enum class OpenOption : uint32_t {
    Unparsed = 0x4,  // the text goes to the database as it stands
    PrepareOnly = 0x10,
    Uncached = 0x80,       // runs with kUncachedRead
    HasJoin = 0x80000000,  // set by the module
};
using OpenOptions = Flags<OpenOption>;

enum class CountOption : uint32_t {
    LiveRecords = 0x10,  // a table has no other kind, so without it the count is 0
};
using CountOptions = Flags<CountOption>;

enum class RestoreOption : uint32_t {
    Filter = 0x1,  // also put back the filter that the position was saved under
};
using RestoreOptions = Flags<RestoreOption>;

// How the records of a read or write are locked: optimistically, unless one of the two locks is asked for.
enum class RecordAccess : int32_t { Unspecified = 0, Unlocked = 1, WriteLock = 2, ReadWriteLock = 3 };

// A table cannot be locked this way. For a query held in memory, a lock brings all its rows in.
enum class LockMode : int32_t { None = 0, Write = 1, Read = 2, ReadWrite = 3 };

}  // namespace ov
