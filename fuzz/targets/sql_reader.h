// Reads SQL as a database would. It shares nothing with the module's scanner, so that one fault cannot hide
// in both.
#pragma once

#include <string>
#include <vector>

#include "fuzz/targets/offline.h"

namespace ov::fuzz {

struct ReadSql {
    // The text with each string as one ' and each quoted name as one ".
    std::u16string outline;
    // What stood between their quotes.
    std::vector<std::u16string> contents;
    // It leaves no quote and no parenthesis open, and has no comment and no semicolon: so whatever is written
    // after it means what it would have meant.
    bool selfContained = true;
};

ReadSql ReadAs(const OfflineConnection& database, TextView sql);

}  // namespace ov::fuzz
