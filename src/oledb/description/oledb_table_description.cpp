// Finding a table and its columns.
#include "oledb/description/oledb_table_description.h"

#include "framework/services/error_context.h"
#include "oledb/ado/ado_recordset.h"
#include "oledb/adox/adox_column.h"
#include "oledb/connection/oledb_connection.h"
#include "platform/oledb.h"

namespace ov {
namespace {

// The answer to a trial query on a table. AskCatalog means that the refusal settles nothing and
// the catalog has to decide.
struct Probe {
    enum class Outcome { Found, Missing, AskCatalog, Failed };

    Outcome outcome;
    Ref<CAdoRecordset> columns = {};  // when found
};

// Two providers refuse the probe for tables that their catalog does list.
Probe::Outcome eOutcomeOfRefusal(com::HResult code, const ProviderQuirks& provider) {
    // The code for a missing table is believed unless the provider is known to refuse tables that
    // it lists. The general failure code is the reverse: it counts as a failure unless the
    // provider has the other quirk.
    if (code == oledb::kNoTable)
        return provider.listsTablesItCannotProbe ? Probe::Outcome::AskCatalog : Probe::Outcome::Missing;
    return code == com::kFail && provider.failsProbesOfListedTables ? Probe::Outcome::AskCatalog
                                                                    : Probe::Outcome::Failed;
}

// Opens the connection first when needed, so callers need not. An ADO error is caught here and
// comes back as an outcome.
Probe RunProbe(TextView table, COleDbConnection& connection, CErrorContext* errors) {
    if (!connection.bOpen(errors))
        return {Probe::Outcome::Failed};
    CAdoConnection& ado = connection.GetAdoConnection();
    try {
        const auto columns = MakeRef<CAdoRecordset>(table, ado, connection.nGetCacheSize());
        columns->OpenSchemaProbe(table);
        return {Probe::Outcome::Found, columns};
    } catch (const _CXErrorModule17& error) {
        // Recorded before the code is judged, so the refusal stays in the context even when the
        // catalog then finds the table.
        bReport({errors, &connection}, error);
        return {eOutcomeOfRefusal(nGetAdoCode(error), ado.GetQuirks())};
    }
}

// Uses the plain catalog, whose failures are thrown, a missing table among them. Callers need a
// guard around it.
Ref<CAdoxTable> pFindInCatalog(TextView table, COleDbConnection& connection) {
    const auto catalog = MakeRef<CAdoxCatalog>();
    catalog->Open(connection.GetAdoConnection());
    return catalog->pRequireTable(table);
}

}  // namespace

bool COleDbTableDescription::bProbeTable(bool& found, TextView table, COleDbConnection& connection,
                                         CErrorContext* errors) {
    const Probe::Outcome outcome = RunProbe(table, connection, errors).outcome;
    found = outcome == Probe::Outcome::Found;
    // Missing returns true with found false, and Failed returns false. Only AskCatalog goes on to
    // the catalog.
    if (outcome != Probe::Outcome::AskCatalog)
        return outcome != Probe::Outcome::Failed;
    try {
        pFindInCatalog(table, connection);
        found = true;
        return true;
    } catch (const _CXErrorModule17& error) {
        bReport(errors, error);
        // The catalog's word that the table is missing is an answer too: the result is true and
        // found is still false from above. Any other error means that it cannot be told.
        return bIsMissingTable(nGetAdoCode(error));
    }
}

bool COleDbTableDescription::bLoadFromDatabase(LoadDepth depth, CErrorContext* errors) {
    Probe probe = RunProbe(pszGetTableName(), OleDbConnection(), errors);
    if (probe.outcome == Probe::Outcome::AskCatalog)
        return bReadFromCatalog(errors);
    // There are no columns after Missing as well as after Failed, so loading a table that is not
    // there fails. This test must stand first, as the block dereferences the pointer.
    if (!probe.columns || !bCatchErrors({errors, &Connection()}, [&] { AddFieldColumns(*probe.columns); }))
        return false;
    // The fields are copied by now; the recordset is released before the keys are read over the
    // same connection.
    probe.columns.Reset();

    // A table whose keys cannot be read is still a table: it loads without them, and the error stays.
    if (depth == LoadDepth::Structure)
        bReadKeys(nullptr, errors);
    return true;
}

bool COleDbTableDescription::bReadFromCatalog(CErrorContext* errors) {
    return bCatchErrors({errors, &Connection()}, [&] {
        const Ref<CAdoxTable> table = pOpenCatalogTable();
        AddCatalogColumns(*table);
        // Handing over the open table saves bReadKeys() a second lookup.
        return bReadKeys(table.Get(), errors);
    });
}

Ref<CAdoxTable> COleDbTableDescription::pOpenCatalogTable() {
    Ref<CAdoxTable> table = pFindInCatalog(pszGetTableName(), OleDbConnection());
    // A provider that cannot tell the type does not stop the load.
    if (!bTryQuietly([&] { SetTableType(table->GetType()); }))
        SetTableType(u"UNKNOWN");
    return table;
}

void COleDbTableDescription::AddFieldColumns(CAdoRecordset& probe) {
    const int32_t count = probe.nGetFieldCount();
    // The provider's order is kept, since each item takes its column index from the number of
    // items already there. The offsets are computed once, when all columns are in.
    for (int32_t position = 0; position < count; ++position)
        AddColumnItem(*probe.pCreateField(position));
    ComputeOffsets();
}

void COleDbTableDescription::AddCatalogColumns(CAdoxTable& table) {
    const int32_t count = table.nGetColumnCount();
    for (int32_t position = 0; position < count; ++position)
        AddColumnItem(*table.pGetColumn(position));
    ComputeOffsets();
}

void COleDbTableDescription::AddColumnItem(CColumnInfo& column) {
    const ItemStorage storage = column.GetItemType();
    const int32_t scale = column.nGetNumericScale();
    const auto item = MakeRef<CItemDescription>();
    // The digits before the decimal point are what the scale leaves of the precision: precision 10
    // and scale 2 give 8.
    item->Fill({.name = column.pszGetName(),
                .baseTable = pszGetFileName(),
                .baseColumn = column.pszGetName(),
                .size = storage.size,
                .type = storage.type,
                .columnIndex = nGetItemCount(),
                .integerDigits = column.nGetPrecision() - scale,
                .scale = scale});
    item->SetNativeType(column.pszGetTypeName(), static_cast<int32_t>(column.nGetCachedAdoType()));
    // Some columns may not tell whether they take nulls. The exception is dropped, and the column
    // is added all the same.
    bTryQuietly([&] { item->SetNullable(column.bIsNullable()); });
    AddItem(*item);
}

}  // namespace ov
