#pragma once

#include "oledb/adox/adox_column.h"

namespace ov {

// An index of a catalog's table. It keeps the table alive.
class CAdoxIndex final : public CRefObject {
public:
    CAdoxIndex(CAdoxTable& table, Ref<adox::Index> index) : m_table(&table), m_index(std::move(index)) {}

    const CWideString& pszGetName();
    bool bIsPrimaryKey();
    bool bIsUnique();
    int32_t nGetKeyColumnCount();
    Ref<CAdoxColumn> pGetKeyColumn(int32_t position);

private:
    const Ref<CAdoxTable> m_table;
    const Ref<adox::Index> m_index;
    CWideString m_name;
};

}  // namespace ov
