/*
 * Wraps the throwing calls of the catalog so that errors are reported to the list and owner given
 * by Report, and callers get a result instead. The owner and the connection are set by bOpen or
 * bCreateDatabase, so one of these comes before the other operations. A table is created with its
 * columns first and its indexes after them, and is dropped again when a step fails.
 */
#include "oledb/connection/adox_catalog_ex.h"

#include "foundation/scope.h"
#include "oledb/adox/adox_table.h"
#include "oledb/connection/oledb_connection.h"
#include "ov/item_description.h"
#include "ov/table_description.h"

namespace ov {
namespace {

template <class Visit>
void ForEachItem(const ITableDescription& description, Visit visit) {
    for (int32_t position = 0; position < description.nGetItemCount(); ++position) {
        // Positions for which the description gives no item are skipped.
        if (const auto item = Ref<IItemDescription>::Adopt(description.pGetItem(position)))
            visit(*item);
    }
}

}  // namespace

ReportTo CAdoxCatalogEx::Report() const {
    return {m_errors.Get(), m_owner};
}

bool CAdoxCatalogEx::bOpen(COleDbConnection& connection, MissingDatabase missing) {
    // Set ahead of the attempt, so that a failure to open is already reported for this connection.
    m_owner = &connection;
    return bCatchErrors(Report(), [&] { Open(connection.GetAdoConnection(), missing); });
}

bool CAdoxCatalogEx::bCreateDatabase(COleDbConnection& connection) {
    m_owner = &connection;
    // CreateDatabase is called without Open, so the connection has to be set here.
    SetConnection(connection.GetAdoConnection());
    return bCatchErrors(Report(), [&] { CreateDatabase(); });
}

bool CAdoxCatalogEx::bCreateTable(const ITableDescription& description) {
    return bCatchErrors(Report(), [&] {
        const auto table = MakeRef<CAdoxTable>(*this, nullptr);
        table->Create(description.pszGetTableName());
        // Until the append has succeeded, a table of that name is somebody else's.
        ScopeExit dropOwnTable([&] {
            if (table->bWasAppended())
                bTryQuietly([&] { bDeleteTable(description.pszGetTableName()); });
        });
        // Columns go first because CreateIndex looks up their types in the table.
        AddColumns(description, *table);
        CreateIndexes(description, *table);
        dropOwnTable.Dismiss();
    });
}

void CAdoxCatalogEx::AddColumns(const ITableDescription& description, CAdoxTable& table) {
    ForEachItem(description, [&](const IItemDescription& item) {
        // A composite key has no column of its own and becomes only an index, in CreateIndexes.
        if (!item.bIsCompositeKey())
            table.AddColumn(item);
    });
}

// Without its unique key a table would take duplicates, so the refusal of one fails the creation. An
// ordinary index only makes reading faster, and one that is refused is left out.
void CAdoxCatalogEx::CreateIndexes(const ITableDescription& description, CAdoxTable& table) {
    ForEachItem(description, [&](const IItemDescription& item) {
        if (!item.bIsKey())
            return;
        if (!item.bIsUniqueKey()) {
            bCatchErrors(nullptr, [&] { table.CreateIndex(item); });
            return;
        }
        try {
            table.CreateIndex(item);
        } catch (_CXErrorModule17& error) {
            error.InsertMessage(MessageId::UniqueKeyRefused, description.pszGetTableName(),
                                item.pszGetName());
            throw;
        }
    });
}

// A table that is not there is a result and not an error, so nothing is reported for it.
CAdoxCatalogEx::DropResult CAdoxCatalogEx::nDropTable(TextView name) {
    try {
        return bDeleteTable(name) ? DropResult::Dropped : DropResult::NoSuchTable;
    } catch (const _CXErrorModule17& error) {
        bReport(Report(), error);
        const bool unsupported = ado::bIsError(nGetAdoCode(error), ado::ErrorNumber::FeatureNotAvailable);
        return unsupported ? DropResult::NotSupported : DropResult::Failed;
    }
}

bool CAdoxCatalogEx::bTableExists(bool& exists, TextView name) {
    // The variable is written only when the lookup succeeds; after a failure it keeps the caller's
    // value.
    return bCatchErrors(Report(), [&] { exists = CAdoxCatalog::bTableExists(name); });
}

}  // namespace ov
