/*
 * Reads a table's type, columns and indexes from its ADOX interface, at each call anew. A column
 * or index that is found is wrapped in an object that holds a reference to this table, through
 * which it makes its own guarded reads.
 */
#include "oledb/adox/adox_table.h"

#include "oledb/adox/adox_column.h"
#include "oledb/adox/adox_index.h"

namespace ov {

// Guards the call itself, because Read starts with pszGetName, which comes back here while the
// name is empty and would never end.
CWideString CAdoxTable::ReadName() {
    return Guard(
        {pGetConnection(), Site{3}}, [&] { return Get(m_table, &adox::Table::get_Name); },
        ErrorId::PropertyAccessFailed);
}

CWideString CAdoxTable::GetType() {
    return Guard(
        {pGetConnection(), Site{4}}, [&] { return Get(m_table, &adox::Table::get_Type); },
        ErrorId::PropertyAccessFailed, pszGetName());
}

int32_t CAdoxTable::nGetColumnCount() {
    return Read(Site{5}, [&] { return nGetCount(Get(m_table, &adox::Table::get_Columns)); });
}

Ref<CAdoxColumn> CAdoxTable::pGetColumn(int32_t position) {
    const auto find = [&] { return GetItem(Get(m_table, &adox::Table::get_Columns), position); };
    return MakeRef<CAdoxColumn>(*this, Read(Site{6}, find));
}

Ref<CAdoxColumn> CAdoxTable::pGetColumnByName(TextView name) {
    const auto find = [&] { return GetItem(Get(m_table, &adox::Table::get_Columns), name); };
    return MakeRef<CAdoxColumn>(*this, Read(Site{7}, find));
}

int32_t CAdoxTable::nGetIndexCount() {
    const auto count = [&] { return nGetCount(Get(m_table, &adox::Table::get_Indexes)); };
    // An error here is given the data source, where Read would give the table's name.
    return Guard(Where(8), count, ErrorId::PropertyAccessFailed, DataSource());
}

Ref<CAdoxIndex> CAdoxTable::pGetIndex(int32_t position) {
    const auto find = [&] { return GetItem(Get(m_table, &adox::Table::get_Indexes), position); };
    return MakeRef<CAdoxIndex>(*this, Read(Site{9}, find));
}

}  // namespace ov
