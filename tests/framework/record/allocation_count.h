#pragma once

#include <cstddef>

namespace ov::test {

// How often this program has called operator new.
size_t nAllocationCount();

}  // namespace ov::test
