// Texts for creating a table that need no record source.
#pragma once

#include <cstdint>

#include "framework/ports/connection.h"

namespace ov {

// Gives the long type to every column of the limit's type that is declared longer than the limit allows.
// False, and `sql` unchanged, when there is none.
bool bReplaceOversizedLength(CWideString& sql, const TextTypeLimit& limit);

// A name made of the present time and of the counter, which it advances.
CWideString FormatIndexName(int32_t& counter);

}  // namespace ov
