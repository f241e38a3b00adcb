#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testbed/ado/objects/connection.h"

namespace ov::testbed::provider {

class CParameters;

// Executed by being opened as the source of a recordset.
class CCommand : public PlainObject<ado::Command> {
public:
    CCommand();
    ~CCommand() override;

    CConnection* pGetConnection() const { return m_connection.Get(); }
    const std::string& GetText() const { return m_text ? *m_text : kNoText; }
    // Fails for a parameter whose type the provider refuses.
    std::vector<com::Variant> GetValues(const Personality& personality) const;

    HResult OV_STDCALL putref_ActiveConnection(ado::Connection* connection) override;
    HResult OV_STDCALL get_CommandText(BSTR* text) override;
    HResult OV_STDCALL put_CommandText(BSTR text) override;
    HResult OV_STDCALL put_Prepared(VARIANT_BOOL prepared) override;
    HResult OV_STDCALL put_CommandType(ado::CommandType type) override;
    HResult OV_STDCALL put_NamedParameters(VARIANT_BOOL named) override;
    HResult OV_STDCALL CreateParameter(BSTR name, ado::DataType type, ado::ParameterDirection direction,
                                       int32_t size, VARIANT value, ado::Parameter** parameter) override;
    HResult OV_STDCALL get_Parameters(ado::Parameters** parameters) override;

private:
    static inline const std::string kNoText;

    Ref<CConnection> m_connection;
    // A command that was never given a text answers a null one.
    std::optional<std::string> m_text;
    const Ref<CParameters> m_parameters;
};

}  // namespace ov::testbed::provider
