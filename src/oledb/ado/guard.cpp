#include "oledb/ado/guard.h"

#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/error_details.h"

namespace ov {

namespace {

_CXErrorModule17 MakeErrorAt(const AdoSite& where, ErrorId id, MessageArgs args) {
    OnItem names = where.names;
    if (where.column)
        names.item = where.column->pszGetNameNoThrow();
    return MakeErrorV(id, where.site, names, args);
}

bool bDescribesFailuresOf(com::IUnknown& object, const com::Guid& interfaceId) {
    Ref<com::ISupportErrorInfo> support;
    return com::bSucceeded(com::QueryInterface(object, support)) && support &&
           support->InterfaceSupportsErrorInfo(interfaceId) == com::kOk;
}

}  // namespace

void ThrowComError(com::HResult code, com::IUnknown* object, const com::Guid& interfaceId) {
    if (object && bDescribesFailuresOf(*object, interfaceId))
        throw ComError{code, com::TakeErrorInfo()};
    throw ComError{code};
}

_CXErrorModule17 MakeAdoErrorV(const AdoSite& where, const ComError& failure, ErrorId id, MessageArgs args) {
    _CXErrorModule17 error = MakeErrorAt(where, id, args);
    AddComErrorDetails(error, where.connection, failure);
    if (where.recordset)
        error.bAppendDebugText(where.recordset->FormatState());
    return error;
}

_CXErrorModule17 MakeSystemErrorV(const AdoSite& where, com::HResult code, ErrorId id, MessageArgs args) {
    _CXErrorModule17 error = MakeErrorAt(where, id, args);
    SetHResultError(error, code);
    AddDataAccessNote(error);
    return error;
}

void ThrowProviderException(const AdoSite& where) {
    TextView provider;
    if (where.connection) {
        ResetLocaleFor(where.connection);
        where.connection->MarkLost();
        provider = where.connection->pszGetProvider();
    }
    throw MakeErrorAt(where, ErrorId::ProviderException, {FormatArg(provider)});
}

}  // namespace ov
