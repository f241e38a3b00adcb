/*
 * Reads an index's name, flags and key columns through the owning table's guarded Read, so that
 * errors are about the table. The name is kept once it is known, while flags and columns are asked
 * of the provider at each call.
 */
#include "oledb/adox/adox_index.h"

namespace ov {
namespace {

using IndexSite = SiteIn<SourceFile::AdoxIndex>;

}  // namespace

const CWideString& CAdoxIndex::pszGetName() {
    // An empty name counts as not yet read, so it is asked for again next time.
    if (m_name.bIsEmpty())
        m_name = m_table->Read(IndexSite{2}, [&] { return Get(m_index, &adox::Index::get_Name); });
    return m_name;
}

bool CAdoxIndex::bIsPrimaryKey() {
    // This provider is not trusted with the question.
    if (m_table->pGetConnection()->GetQuirks().distrustsPrimaryKeyFlag)
        return false;
    return m_table->Read(IndexSite{3}, [&] { return Get(m_index, &adox::Index::get_PrimaryKey); }) != 0;
}

bool CAdoxIndex::bIsUnique() {
    return m_table->Read(IndexSite{4}, [&] { return Get(m_index, &adox::Index::get_Unique); }) != 0;
}

int32_t CAdoxIndex::nGetKeyColumnCount() {
    return m_table->Read(IndexSite{5}, [&] { return nGetCount(Get(m_index, &adox::Index::get_Columns)); });
}

Ref<CAdoxColumn> CAdoxIndex::pGetKeyColumn(int32_t position) {
    // Looks in the index's own columns, so the position is that within the key and not within the
    // table.
    const auto find = [&] { return GetItem(Get(m_index, &adox::Index::get_Columns), position); };
    return MakeRef<CAdoxColumn>(*m_table, m_table->Read(IndexSite{6}, find));
}

}  // namespace ov
