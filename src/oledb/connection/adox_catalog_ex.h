#pragma once

#include "framework/services/error_context.h"
#include "oledb/adox/adox_catalog.h"

namespace ov {

class COleDbConnection;
class ITableDescription;

// The catalog for callers who want a failure recorded instead of thrown; what it inherits still throws.
// The connection that it is given must outlive it.
class CAdoxCatalogEx final : public CAdoxCatalog {
public:
    enum class DropResult { Dropped, NoSuchTable, NotSupported, Failed };

    explicit CAdoxCatalogEx(CErrorContext* errors) : m_errors(errors) {}

    bool bOpen(COleDbConnection& connection, MissingDatabase missing = MissingDatabase::Fail);
    // Opens the connection on a new database. The catalog itself stays unopened.
    bool bCreateDatabase(COleDbConnection& connection);

    // A table that cannot have all its columns or all its unique keys is dropped again. An ordinary index
    // that cannot be made is left out.
    bool bCreateTable(const ITableDescription& description);
    // The last two results come with an error.
    DropResult nDropTable(TextView name);
    bool bTableExists(bool& exists, TextView name);

private:
    ReportTo Report() const;
    void AddColumns(const ITableDescription& description, CAdoxTable& table);
    void CreateIndexes(const ITableDescription& description, CAdoxTable& table);

    const Ref<CErrorContext> m_errors;
    COleDbConnection* m_owner = nullptr;
};

}  // namespace ov
