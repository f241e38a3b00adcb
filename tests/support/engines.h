// The engines that suites run on, and where they differ.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "testbed/ado/data_source.h"

namespace ov::test {

using testbed::Engine;

// SQLite, and on Linux the two servers that scripts/with-databases starts.
std::vector<Engine> EnginesOfThisBuild();

std::string NameOf(Engine engine);

// A test asks for a quirk by name, never for an engine.
enum class Quirk {
    // Reals are read with 15 digits, and decimals keep no more.
    KeepsFifteenDigits,
    // Four-byte reals are read with 6 digits.
    ReadsSinglesRounded,
    // SQL can store a text that is too long for its column, or a value of another type.
    IgnoresDeclaredTypes,
    // An INTEGER PRIMARY KEY that is left out gets a number, though it is no identity.
    NumbersIntegerKeys,
    // NULL sorts after every value, and so does the host's empty date.
    NullsSortLast,
    // A name without quotes is taken in lower case.
    FoldsPlainNames,
    TableNamesHaveCase,
    LikeIgnoresCase,
    // 1 and 0 are no truth values, and a text is no number.
    StrictComparisons,
    LacksInformationSchema,
    LacksUnsignedIntegers,
    ForgetsForeignKeyNames,
    // Creating or dropping a table ends the transaction.
    DdlCommits,
    // A second connection cannot write while a transaction has written.
    OneWriterAtATime,
    // No constraint waits for the commit.
    ChecksConstraintsAtOnce,
    // The module speaks its MySQL dialect, not the generic one.
    MySqlDialect,
};

bool bHasQuirk(Engine engine, Quirk quirk);

// Fills in the types that have no common name:
// {identity} and {identity64} (primary keys that number themselves), {single}, {time}, {timestamp}, {text},
// {blob}.
std::string WithTypesOf(Engine engine, std::string_view sql);

}  // namespace ov::test

namespace ov::testbed {

inline void PrintTo(Engine engine, std::ostream* out) {
    *out << test::NameOf(engine);
}

}  // namespace ov::testbed
