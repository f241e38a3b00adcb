#pragma once

#include "oledb/ado/guard.h"
#include "ov/item_type.h"
#include "platform/adox.h"

namespace ov {

class CAdoxTable;
class CAdoxView;

// The tables and views of one connection's database. Like the objects that it hands out, it is used under
// the module lock and throws its failures as module errors.
class CAdoxCatalog : public CRefObject {
public:
    enum class MissingDatabase { Fail, Create };

    // Connects when the connection is closed. Everything else needs this first.
    void Open(CAdoConnection& connection, MissingDatabase missing = MissingDatabase::Fail);

    CAdoConnection* pGetConnection() const { return m_connection.Get(); }
    const Ref<adox::Catalog>& GetCatalog() const { return m_catalog; }

    // Positions count from 0.
    int32_t nGetTableCount();
    Ref<CAdoxTable> pGetTable(int32_t position);
    Ref<CAdoxTable> pGetTableByName(TextView name);
    int32_t nGetViewCount();
    Ref<CAdoxView> pGetView(int32_t position);
    CWideString GetObjectOwner(adox::ObjectType type, TextView name);

    bool bTableExists(TextView name);
    // As pGetTableByName, with an error that says so when the table is not there.
    Ref<CAdoxTable> pRequireTable(TextView name);

    // Creates the table with the one column it holds so far, which is that of the item named.
    void AppendTable(CAdoxTable& table, TextView itemName, ItemType itemType);
    // False when there is no such table.
    bool bDeleteTable(TextView name);

protected:
    void SetConnection(CAdoConnection& connection) { m_connection = Ref(&connection); }
    // Leaves the connection open, and this catalog as it was.
    void CreateDatabase();

private:
    AdoSite Where(uint32_t site, OnItem names = {}) const {
        return {m_connection.Get(), {SourceFile::AdoxCatalog, site}, names};
    }
    template <class Calls>
    auto Ask(uint32_t site, Calls calls);
    TextView DataSource() const {
        return m_connection ? m_connection->pszGetDataSource().View() : TextView();
    }
    void Attach();

    Ref<CAdoConnection> m_connection;
    Ref<adox::Catalog> m_catalog;
};

// Whether a result code says that the table asked for is not there.
bool bIsMissingTable(com::HResult code);

}  // namespace ov
