// Text values of the system registry. Where the system has none, a table in memory stands for it.
#pragma once

#include <cstddef>
#include <string>

#include "ov/text_view.h"

namespace ov::platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

enum class RegistryResult { Found, NoKey, NoValue };

// Names are compared without regard to case. A value that is no text, or that takes more than maxBytes with
// its terminator, counts as missing. The text is changed only when the value is found.
RegistryResult eReadRegistryText(RegistryRoot root, TextView key, TextView name, size_t maxBytes,
                                 std::u16string& text);

// The module only reads; these two serve whoever installs a data source. The key is made when missing.
bool bWriteRegistryText(RegistryRoot root, TextView key, TextView name, TextView text);
void DeleteRegistryValue(RegistryRoot root, TextView key, TextView name);

}  // namespace ov::platform
