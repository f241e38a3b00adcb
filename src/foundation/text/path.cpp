/*
 * Splits paths by searching for separators and dots, and answers views into the caller's path,
 * which must outlive them.
 */
#include "foundation/text/path.h"

#include <algorithm>

namespace ov {
namespace {

constexpr TextView kSeparators = u"\\/";

}  // namespace

size_t nPathRootLength(TextView path) {
    if (path.size() >= 2 && path[1] == u':')
        return 2;
    if (!path.starts_with(u"\\\\") && !path.starts_with(u"//"))
        return 0;
    // "\\srv\data\x" gives 10, the end of "data"; a server without a separator after it is no
    // root.
    const size_t serverEnd = path.find_first_of(kSeparators, 2);
    return serverEnd == kNotFound ? 0 : std::min(path.find_first_of(kSeparators, serverEnd + 1), path.size());
}

PathParts SplitPath(TextView path) {
    if (path.size() > kMaxPath)
        return {};
    path.remove_prefix(nPathRootLength(path));
    // Without a separator, kNotFound + 1 wraps to 0 and the whole rest is the name.
    const size_t nameStart = path.find_last_of(kSeparators) + 1;
    const TextView name = path.substr(nameStart);
    return {path.substr(0, nameStart), name.substr(std::min(name.rfind(u'.'), name.size()))};
}

TextView GetPathExtension(TextView path) {
    return SplitPath(path).extension;
}

}  // namespace ov
