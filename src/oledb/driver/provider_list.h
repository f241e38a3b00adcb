// The OLE DB providers installed on the machine.
#pragma once

#include "foundation/text/wide_string.h"

namespace ov {

// One line for each provider, and for each file format that Jet opens: a description, a tab, and the text
// that a connection gives as its provider. Whatever cannot be enumerated is left out, with no error.
CWideString ListProviders();

}  // namespace ov
