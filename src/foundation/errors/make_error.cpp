/*
 * Builds a complete error from an id, a site, names and message arguments. MakeErrorV sets the
 * error first, then adds the names and the id as information fields and a location stamp as debug
 * text.
 */
#include "foundation/errors/make_error.h"

#include "foundation/errors/error_definitions.h"

namespace ov {

void AnnotateError(CXError& error, OnItem names) {
    // An item is recorded only together with its file.
    if (names.file.empty())
        return;
    error.SetInfo(InfoField::LogicalTableName, names.file);
    if (!names.item.empty())
        error.SetInfo(InfoField::ItemName, names.item);
}

void AppendLocationStamp(CXError& error, Site site) {
    const TextView module = u"OVOLDB";
    // File 4 and site number 12 give the first line IEOVOLDB=4.12.
    error.AppendDebugFormat(u"IE%s=%u.%u\r\nModule=<%s>\r\nVersion=<%s>", module,
                            static_cast<uint32_t>(site.file), site.number, module, gstErrorDef.version);
}

_CXErrorModule17 MakeErrorV(ErrorId id, Site site, OnItem names, MessageArgs args) {
    _CXErrorModule17 error;
    error.SetErrorNoResetV(id, args);
    AnnotateError(error, names);
    error.SetInfo(InfoField::NativeCode, static_cast<int64_t>(id));
    AppendLocationStamp(error, site);
    return error;
}

}  // namespace ov
