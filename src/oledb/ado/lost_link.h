// The signs by which a provider says that the link to its database has broken.
#pragma once

#include <cstdint>

#include "ov/text_view.h"

namespace ov {

struct Dialect;

// Whether a failure with this SQL state and native code means that the connection is gone for good. A native
// code counts only on the database that it belongs to.
bool bShowsLostLink(TextView sqlState, int32_t nativeCode, const Dialect& database);

}  // namespace ov
