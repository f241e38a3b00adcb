// The codes by which the dialect table and the provider table name a database. Only those two tables include
// this, and the tests of dialects that have no engine here: everywhere else a database is the row of the
// dialect table that its connection holds (CConnectionBase::GetDialect), so what differs between databases
// can only be read as a named field of that row.
#pragma once

#include <cstdint>

namespace ov {

struct Dialect;

// The codes are those that stored descriptions and hosts use.
enum class DatabaseKind : int32_t {
    Unknown = 0,  // also the kind of a connection that was never open
    Oracle = 1,
    SqlServer = 2,
    Access = 3,
    Sybase = 4,
    MySql = 5,
    PostgreSql = 6,
    Db2 = 7,
    // No known database has these three codes, so they go by their numbers. No connection of this module
    // derives them, but their dialect rows stay: the codes belong to the set that others may be given.
    Kind8 = 8,
    Kind9 = 9,
    Kind10 = 10,
    Informix = 11,
    QfSql = 12,
    Sqlite = 13,
};

// The row of a kind; a kind without a row of its own has that of an unknown database.
const Dialect& DialectOf(DatabaseKind kind);

}  // namespace ov
