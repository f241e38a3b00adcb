#pragma once

#include "foundation/values/variant_conversion.h"
#include "oledb/ado/guard.h"

namespace ov {

class CConnectionBase;

// An ADO command: a text with markers, and the parameters that go with them in their order.
// Every failure is thrown as a module error.
class CAdoCommand final {
public:
    CAdoCommand(CAdoConnection& connection, TextView text);

    void AddParameter(const com::VARIANT& value, VariantShape shape);

    // The source for a recordset to open.
    com::Variant GetCommandVariant();

    // The text and the parameters as ADO holds them, for an error, labelled in the connection's captions. A
    // failure only ends the description.
    CWideString Describe(const CConnectionBase& connection) const;

private:
    AdoSite Where(uint32_t site) const { return {m_connection.Get(), {SourceFile::AdoCommand, site}}; }
    void CreateCommand();

    const Ref<CAdoConnection> m_connection;
    const CWideString m_text;
    Ref<ado::Command> m_command;
    bool m_textGiven = false;
};

}  // namespace ov
