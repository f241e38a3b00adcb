#pragma once

// The standard way to make and to throw an error:
//     ThrowError(ErrorId::MoveFailed, Site{SourceFile::AdoRecordset, 3}, OnItem{name}, name);
// To record one in an error context instead, see bReport in "framework/services/error_context.h".

#include "foundation/errors/error.h"
#include "foundation/errors/site.h"

namespace ov {

// The file, and the item in it, that an error is about. An item without a file is not recorded.
struct OnItem {
    TextView file = {};
    TextView item = {};
};

void AnnotateError(CXError& error, OnItem names);
void AppendLocationStamp(CXError& error, Site site);

// The error `id` with its message, the names, its id as the native code, and the location stamp.
_CXErrorModule17 MakeErrorV(ErrorId id, Site site, OnItem names, MessageArgs args);

template <class... Args>
_CXErrorModule17 MakeError(ErrorId id, Site site, OnItem names, const Args&... args) {
    return MakeErrorV(id, site, names, {FormatArg(args)...});
}

template <class... Args>
_CXErrorModule17 MakeError(ErrorId id, Site site, const Args&... args) {
    return MakeErrorV(id, site, {}, {FormatArg(args)...});
}

// Takes what MakeError takes.
template <class... Details>
[[noreturn]] void ThrowError(ErrorId id, Site site, const Details&... details) {
    throw MakeError(id, site, details...);
}

}  // namespace ov
