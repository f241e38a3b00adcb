#include "oledb/ado/guard.h"

#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/error_details.h"
#include "oledb/ado/lost_link.h"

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

// A connection that fails to open has lost nothing: only an open one is marked.
void NoteLostLink(CAdoConnection* connection, const CXError& error) {
    if (!connection || !connection->bIsOpen() || connection->bIsLost())
        return;
    const char16_t* const state = error.pszGetInfo(InfoField::OdbcCode);
    const auto nativeCode = static_cast<int32_t>(error.nGetInfo(InfoField::BaseCode));
    if (bShowsLostLink(state ? TextView(state) : TextView(), nativeCode, connection->GetDialect()))
        connection->MarkLost();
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
    NoteLostLink(where.connection, error);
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
    if (where.connection) {
        ResetLocaleFor(where.connection);
        where.connection->MarkLost();
    }
    ThrowLostConnectionError(where);
}

void ThrowLostConnectionError(const AdoSite& where) {
    throw MakeLostConnectionError(where);
}

_CXErrorModule17 MakeLostConnectionError(const AdoSite& where) {
    const TextView provider = where.connection ? TextView(where.connection->pszGetProvider()) : TextView();
    return MakeErrorAt(where, ErrorId::ProviderException, {FormatArg(provider)});
}

}  // namespace ov
