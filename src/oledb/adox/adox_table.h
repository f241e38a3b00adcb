#pragma once

#include "oledb/adox/adox_schema_object.h"

namespace ov {

class CAdoxColumn;
class CAdoxIndex;
class IItemDescription;

// A table of a catalog, or one that is being defined.
class CAdoxTable final : public CAdoxSchemaObject {
public:
    // Without an interface it stands for a new table: call Create.
    CAdoxTable(CAdoxCatalog& catalog, Ref<adox::Table> table)
        : CAdoxSchemaObject(catalog, adox::ObjectType::Table), m_table(std::move(table)) {}

    const Ref<adox::Table>& GetInterface() const { return m_table; }
    CWideString GetType() override;

    // Positions count from 0.
    int32_t nGetColumnCount();
    Ref<CAdoxColumn> pGetColumn(int32_t position);
    Ref<CAdoxColumn> pGetColumnByName(TextView name);
    int32_t nGetIndexCount();
    Ref<CAdoxIndex> pGetIndex(int32_t position);

    // A new table reaches the database together with its first column; later columns alter it.
    void Create(TextView name);
    void AddColumn(const IItemDescription& item);
    void CreateIndex(const IItemDescription& key);
    bool bWasAppended() const { return m_appended; }

    // A guarded read for the table or one of its parts, whose error is about this table.
    template <class Calls>
    auto Read(ov::Site site, Calls calls, CColumnInfo* column = nullptr) {
        const CWideString& name = pszGetName();
        const AdoSite where{.connection = pGetConnection(), .site = site, .names = {name}, .column = column};
        return Guard(where, calls, ErrorId::PropertyAccessFailed, name);
    }

private:
    using Site = SiteIn<SourceFile::AdoxTable>;

    CWideString ReadName() override;
    AdoSite Where(uint32_t site, TextView item = {}) {
        return {pGetConnection(), Site{site}, {pszGetName(), item}};
    }
    TextView DataSource() const { return pGetConnection()->pszGetDataSource(); }

    void DefineColumn(const Ref<adox::Column>& column, const IItemDescription& item);
    void SetAutoIncrement(const Ref<adox::Column>& column, const IItemDescription& item);
    void AppendColumnAs(const Ref<adox::Column>& column, ado::DataType type, const IItemDescription& item);
    void AppendToCatalog(const IItemDescription& item);
    void AddIndexColumn(const Ref<adox::Index>& index, TextView indexName, TextView columnName);

    Ref<adox::Table> m_table;
    bool m_appended = false;
};

}  // namespace ov
