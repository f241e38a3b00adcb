#pragma once

#include <string>

#include "platform/adox.h"
#include "testbed/ado/database/session.h"
#include "testbed/ado/objects/properties.h"

namespace ov::testbed::provider {

// A column that was read from the database, or one that is being defined. Setting its properties changes the
// object only.
class CColumn : public ComObject<adox::Column> {
public:
    CColumn() = default;
    CColumn(ErrorListPointer errors, const CSession* session, ColumnSchema schema,
            std::string relatedColumn = {});

    const std::string& GetName() const { return m_schema.name; }
    const ColumnSchema& GetSchema() const { return m_schema; }

    HResult OV_STDCALL get_Name(BSTR* name) override;
    HResult OV_STDCALL put_Name(BSTR name) override;
    HResult OV_STDCALL get_Attributes(int32_t* attributes) override;
    HResult OV_STDCALL put_Attributes(int32_t attributes) override;
    HResult OV_STDCALL get_DefinedSize(int32_t* size) override;
    HResult OV_STDCALL put_DefinedSize(int32_t size) override;
    HResult OV_STDCALL get_NumericScale(uint8_t* decimals) override;
    HResult OV_STDCALL put_NumericScale(uint8_t decimals) override;
    HResult OV_STDCALL get_Precision(int32_t* digits) override;
    HResult OV_STDCALL put_Precision(int32_t digits) override;
    HResult OV_STDCALL get_Type(ado::DataType* type) override;
    HResult OV_STDCALL put_Type(ado::DataType type) override;
    HResult OV_STDCALL get_RelatedColumn(BSTR* name) override;
    HResult OV_STDCALL get_Properties(ado::Properties** properties) override;
    HResult OV_STDCALL putref_ParentCatalog(adox::Catalog* catalog) override;

private:
    ColumnSchema m_schema{.nullable = false};
    std::string m_relatedColumn;
    // The provider's properties come with the catalog.
    bool m_hasIdentityProperty = false;
};

// The columns of an index, of a key, or of a table that is not in the database yet.
class CColumns : public Collection<adox::Columns, adox::Column, CColumn> {
public:
    explicit CColumns(ErrorListPointer errors = nullptr, Items columns = {})
        : Collection("Columns", std::move(errors), std::move(columns)) {}

    HResult OV_STDCALL Append(VARIANT columnOrName, ado::DataType type, int32_t definedSize) override;
    HResult OV_STDCALL Delete(VARIANT index) override;

protected:
    virtual void Add(const Ref<CColumn>& column);
    virtual void Remove(Items::iterator column) { m_items.erase(column); }
};

// The named columns of a table, with the columns they refer to, if any.
Ref<CColumns> MakeKeyColumns(const ErrorListPointer& errors, CSession& session, const std::string& table,
                             const std::vector<std::string>& names,
                             const std::vector<std::string>& related = {});

}  // namespace ov::testbed::provider
