#pragma once

#include "testbed/ado/catalog/column.h"
#include "testbed/ado/database/schema.h"

namespace ov::testbed::provider {

// A table of the database, or one that is being defined and gathers its columns until it is appended.
class CTable : public ComObject<adox::Table> {
public:
    CTable() : m_definedColumns(MakeRef<CColumns>()) {}
    CTable(ErrorListPointer errors, SessionPointer session, TableEntry entry)
        : ComObject(std::move(errors)), m_session(std::move(session)), m_entry(std::move(entry)) {}

    const std::string& GetName() const { return m_entry.name; }
    const TableEntry& GetEntry() const { return m_entry; }

    // From here on the object stands for the table in the database.
    void CreateIn(ErrorListPointer errors, const SessionPointer& session);

    HResult OV_STDCALL get_Name(BSTR* name) override;
    HResult OV_STDCALL put_Name(BSTR name) override;
    HResult OV_STDCALL get_Type(BSTR* type) override;
    HResult OV_STDCALL get_Columns(adox::Columns** columns) override;
    HResult OV_STDCALL get_Indexes(adox::Indexes** indexes) override;
    HResult OV_STDCALL get_Keys(adox::Keys** keys) override;
    HResult OV_STDCALL putref_ParentCatalog(adox::Catalog* catalog) override;

private:
    void RequireAppended() const;

    SessionPointer m_session;
    TableEntry m_entry;
    Ref<CColumns> m_definedColumns;
};

}  // namespace ov::testbed::provider
