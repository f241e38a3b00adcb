/*
 * Declares the connection object of the provider, which owns at most one session at a time and
 * lends it to commands and recordsets through GetSession. Open and Attach fill it, Close empties
 * it.
 */
#pragma once

#include "testbed/ado/database/session.h"
#include "testbed/ado/objects/properties.h"

namespace ov::testbed::provider {

class CConnection : public PlainObject<ado::Connection> {
public:
    CConnection() : PlainObject(std::make_shared<ErrorList>()) {}

    // Fails when the connection is closed.
    const SessionPointer& GetSession() const;
    // Takes over a session that is ready for use; the pointer must not be null, as its personality
    // names the source of the errors.
    void Attach(SessionPointer session);

    HResult OV_STDCALL put_CommandTimeout(int32_t seconds) override;
    HResult OV_STDCALL put_ConnectionTimeout(int32_t seconds) override;
    HResult OV_STDCALL put_Mode(ado::ConnectMode mode) override;
    HResult OV_STDCALL Open(BSTR connectionString, BSTR user, BSTR password, int32_t options) override;
    HResult OV_STDCALL Close() override;
    HResult OV_STDCALL BeginTrans(int32_t* level) override;
    HResult OV_STDCALL CommitTrans() override;
    HResult OV_STDCALL RollbackTrans() override;
    HResult OV_STDCALL get_Errors(ado::Errors** errors) override;
    HResult OV_STDCALL OpenSchema(ado::Schema schema, VARIANT restrictions, VARIANT schemaId,
                                  ado::Recordset** rows) override;

private:
    void RequireClosed() const;

    SessionPointer m_session;
    // Consulted at the next Open, where Read makes the session read-only.
    ado::ConnectMode m_mode = ado::ConnectMode::Unknown;
};

}  // namespace ov::testbed::provider
