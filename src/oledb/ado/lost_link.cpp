#include "oledb/ado/lost_link.h"

#include <algorithm>

namespace ov {

namespace {

// A sign with an empty state matches on the native code alone.
struct LostLinkSign {
    TextView statePrefix;
    DatabaseKind database = DatabaseKind::Unknown;
    int32_t nativeCode = 0;
};

constexpr LostLinkSign kLostLinkSigns[] = {
    {u"08"},                           // the standard's class of connection exceptions
    {u"57P01"},                        // PostgreSQL: the server was shut down
    {u"57P02"},                        // PostgreSQL: the server restarts after another process crashed
    {{}, DatabaseKind::MySql, 2006},   // the server has gone away
    {{}, DatabaseKind::MySql, 2013},   // lost during a query
    {{}, DatabaseKind::MySql, 2055},   // lost, with the system's reason
    {{}, DatabaseKind::Oracle, 3113},  // end of file on the communication channel
    {{}, DatabaseKind::Oracle, 3114},  // not connected
    {{}, DatabaseKind::Oracle, 3135},  // the connection lost contact
};

bool bMatches(const LostLinkSign& sign, TextView sqlState, int32_t nativeCode, DatabaseKind database) {
    if (!sign.statePrefix.empty())
        return sqlState.starts_with(sign.statePrefix);
    return sign.database == database && sign.nativeCode == nativeCode;
}

}  // namespace

bool bShowsLostLink(TextView sqlState, int32_t nativeCode, DatabaseKind database) {
    return std::ranges::any_of(kLostLinkSigns, [&](const LostLinkSign& sign) {
        return bMatches(sign, sqlState, nativeCode, database);
    });
}

}  // namespace ov
