#pragma once

#include "oledb/ado/column_info.h"
#include "oledb/adox/adox_table.h"

namespace ov {

// A column of a catalog's table, or of one of its indexes. It keeps the table alive.
class CAdoxColumn final : public CColumnInfo {
public:
    CAdoxColumn(CAdoxTable& table, Ref<adox::Column> column) : m_table(&table), m_column(std::move(column)) {}

    int32_t nGetDefinedSize() override;
    int32_t nGetNumericScale() override;
    int32_t nGetPrecision() override;
    TextView pszGetOwnerName() override { return m_table->pszGetName(); }
    CAdoConnection* pGetAdoConnection() override { return m_table->pGetConnection(); }

private:
    CWideString ReadName() override;
    ado::DataType nGetAdoType() override;
    bool bIsAutoIncrement() override;
    FieldAttributes nGetAttributes() override;

    // An error names the column when one is passed.
    template <class Method>
    auto Read(uint32_t site, Method method, CColumnInfo* named = nullptr);

    const Ref<CAdoxTable> m_table;
    const Ref<adox::Column> m_column;
};

// Throws a ComError when the provider has no such property.
Ref<ado::Property> pGetAutoIncrementProperty(const Ref<adox::Column>& column);

}  // namespace ov
