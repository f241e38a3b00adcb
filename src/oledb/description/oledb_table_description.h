#pragma once

#include "foundation/containers/wide_string_array.h"
#include "foundation/errors/site.h"
#include "framework/description/table_description.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {

class CAdoRecordset;
class CAdoxIndex;
class CAdoxTable;
class CColumnInfo;

// A table as a provider describes it. The items come from a query that gives no row; the keys from ADOX or,
// on Oracle, from the data dictionary.
class COleDbTableDescription final : public CTableDescription {
public:
    explicit COleDbTableDescription(COleDbConnection& connection)
        : CTableDescription(connection), m_oleDbConnection(connection) {}

    // False when it cannot be told. A table that is not there is no failure, but leaves the provider's error
    // in the context all the same.
    static bool bProbeTable(bool& found, TextView table, COleDbConnection& connection, CErrorContext* errors);

private:
    using Site = SiteIn<SourceFile::OleDbTableDescription>;

    struct OracleIndex {
        int32_t ordinal = 0;
        CWideString name;
        bool unique = false;
        CWideStringArray columns;
    };

    bool bLoadFromDatabase(LoadDepth depth, CErrorContext* errors) override;
    COleDbConnection& OleDbConnection() const { return m_oleDbConnection; }

    void AddFieldColumns(CAdoRecordset& probe);
    void AddCatalogColumns(CAdoxTable& table);
    void AddColumnItem(CColumnInfo& column);
    Ref<CAdoxTable> pOpenCatalogTable();
    bool bReadFromCatalog(CErrorContext* errors);

    bool bReadKeys(CAdoxTable* table, CErrorContext* errors);
    void ReadIndexes(CAdoxTable& table);
    void AddSingleColumnKey(CAdoxIndex& index, int32_t position);
    void AddCompositeKey(TextView name, bool unique, const CWideStringArray& columns, int32_t position,
                         Site site);
    CItemDescription& IndexedItem(TextView column, int32_t position, Site site) const;
    void MarkAutoIdentifiers(CAdoxTable& table);

    bool bReadOracleIndexes(CErrorContext* errors);
    bool bWalkOracleIndexes(TextView sql, CErrorContext* errors);
    void AddOracleKey(const OracleIndex& index, CErrorContext* errors);

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
};

}  // namespace ov
