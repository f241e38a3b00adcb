#pragma once

#include "platform/adox.h"
#include "testbed/ado/objects/connection.h"

namespace ov::testbed::provider {

// Its collections, and those of its tables, ask the database at every use.
class CCatalog : public ComObject<adox::Catalog> {
public:
    CCatalog() = default;

    // Fails without an open connection.
    const SessionPointer& GetSession() const;

    HResult OV_STDCALL put_ActiveConnection(VARIANT connection) override;
    HResult OV_STDCALL Create(BSTR connectionString, VARIANT* connection) override;
    HResult OV_STDCALL get_Tables(adox::Tables** tables) override;
    HResult OV_STDCALL get_Views(adox::Views** views) override;
    HResult OV_STDCALL GetObjectOwner(BSTR name, adox::ObjectType type, VARIANT typeId, BSTR* owner) override;

private:
    void Attach(CConnection& connection);

    Ref<CConnection> m_connection;
};

}  // namespace ov::testbed::provider
