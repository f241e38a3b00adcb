// The parts of a file path, in which both slashes are separators.
#pragma once

#include "ov/text_view.h"

namespace ov {

inline constexpr size_t kMaxPath = 260;

// The length of "C:" or of "\\server\share"; 0 for a path with neither.
size_t nPathRootLength(TextView path);

struct PathParts {
    TextView directory;  // after the root, with its last separator
    TextView extension;  // with its dot
};

// Both parts are empty for a path longer than kMaxPath.
PathParts SplitPath(TextView path);
TextView GetPathExtension(TextView path);

}  // namespace ov
