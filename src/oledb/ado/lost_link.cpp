#include "oledb/ado/lost_link.h"

#include <algorithm>

#include "sql/connection/dialect.h"

namespace ov {

namespace {

constexpr TextView kLostLinkStates[] = {
    u"08",     // the standard's class of connection exceptions
    u"57P01",  // PostgreSQL: the server was shut down
    u"57P02",  // PostgreSQL: the server restarts after another process crashed
};

}  // namespace

bool bShowsLostLink(TextView sqlState, int32_t nativeCode, const Dialect& database) {
    const std::span<const int32_t> codes = database.lostLinkCodes;
    return std::ranges::any_of(kLostLinkStates,
                               [&](TextView prefix) { return sqlState.starts_with(prefix); }) ||
           std::ranges::find(codes, nativeCode) != codes.end();
}

}  // namespace ov
