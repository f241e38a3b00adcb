// An OLE DB connection string, and the provider and data source that it names.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "testbed/ado/data_source.h"
#include "testbed/ado/personality.h"

namespace ov::testbed::provider {

struct Destination {
    Personality personality;
    DataSource source;
    std::string user;
};

// Keys come in upper case, and the last of a name holds. A value in quotes of either kind, or in braces, may
// hold semicolons, and its closing character when that is doubled. Fails for a bad string.
std::map<std::string, std::string> ParseConnectionString(std::string_view text);

// Also fails for an unknown provider or data source, and for a wrong login.
Destination ResolveConnectionString(std::string_view text);

}  // namespace ov::testbed::provider
