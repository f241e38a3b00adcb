// Creating and dropping the table: through ADOX where the provider can, else with SQL.

#include "framework/source/table_definition.h"
#include "oledb/connection/adox_catalog_ex.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/description/oledb_table_description.h"
#include "oledb/source/oledb_record_source.h"
#include "platform/process.h"

namespace ov {
namespace {

constexpr int kCatalogLookups = 60;
constexpr uint32_t kMillisecondsBetweenLookups = 1000;

int32_t gnOracleIndexCounter = 0;  // under the module lock

}  // namespace

bool COleDbRecordSource::bCreateTable(TableAction action, CErrorContext* errors) {
    Close();
    Table().ForgetCheck();
    const bool inSql = OleDbConnection().GetQuirks().createsTablesInSql;
    const bool throughAdox = !inSql && bAdoxDropCreate(action);
    if (!throughAdox &&
        !(inSql ? CRecordSource::bCreateTable(action, errors) : bFallBackOnSql(action, errors)))
        return false;
    if (action == TableAction::Drop || (bWaitForTable() && Table().bOpen()))
        return true;
    UndoCreation(throughAdox);
    return false;
}

bool COleDbRecordSource::bIsTableMissing() {
    bool found = false;
    return COleDbTableDescription::bProbeTable(found, pszGetTableName(), OleDbConnection(), nullptr) &&
           !found;
}

bool COleDbRecordSource::bAdoxDropCreate(TableAction action) {
    const auto catalog = MakeRef<CAdoxCatalogEx>(pGetErrorContext());
    if (!catalog->bOpen(OleDbConnection(), CAdoxCatalog::MissingDatabase::Create))
        return false;
    if (action != TableAction::Create) {
        using DropResult = CAdoxCatalogEx::DropResult;
        const DropResult result = catalog->nDropTable(pszGetTableName());
        if (result != DropResult::Dropped && result != DropResult::NoSuchTable)
            return false;
    }
    return action == TableAction::Drop || catalog->bCreateTable(*pGetTableDescription());
}

bool COleDbRecordSource::bFallBackOnSql(TableAction action, CErrorContext* errors) {
    Tell(MessageId::AdoxCreateFailed);
    Tell(MessageId::TryingSqlCreate);
    if (!CRecordSource::bCreateTable(action, errors)) {
        Tell(MessageId::SqlCreateFailed);
        return false;
    }
    if (CErrorContext* own = pGetErrorContext())
        own->Reset();
    return true;
}

// Some providers write their catalog lazily. The module lock stays held, so the host's other threads wait
// too.
bool COleDbRecordSource::bWaitForTable() {
    if (!OleDbConnection().GetQuirks().writesCatalogLazily)
        return true;
    const auto catalog = MakeRef<CAdoxCatalogEx>(pGetErrorContext());
    if (!catalog->bOpen(OleDbConnection()) || !Connection().bOpen(pGetErrorContext()))
        return false;
    for (int lookup = 0; lookup < kCatalogLookups; ++lookup) {
        bool exists = false;
        if (!catalog->bTableExists(exists, pszGetTableName()))
            return false;
        if (exists)
            return true;
        platform::SleepMilliseconds(kMillisecondsBetweenLookups);
    }
    return bFail(ErrorId::TableNotInCatalog, Site{25}, {}, pszGetTableName());
}

// Only ever for a table that this very call has created.
void COleDbRecordSource::UndoCreation(bool throughAdox) {
    // A drop with SQL would clear the context that it is given, and with it the reason for the undoing.
    const bool dropped = throughAdox ? bAdoxDropCreate(TableAction::Drop)
                                     : CRecordSource::bCreateTable(TableAction::Drop, nullptr);
    Tell(throughAdox ? MessageId::AdoxTableNotListed : MessageId::SqlTableNotListed);
    if (!dropped)
        Tell(throughAdox ? MessageId::AdoxDropFailed : MessageId::SqlDropFailed);
}

void COleDbRecordSource::Tell(MessageId message) const {
    if (CErrorContext* errors = pGetErrorContext())
        errors->InsertMessage(message, pszGetFileName());
}

// Where the name of an index must be short and unique in the whole schema, it is numbered.
CWideString COleDbRecordSource::BuildIndexName(const CDataItem& key, CErrorContext* errors) {
    return OleDbConnection().GetQuirks().numbersIndexNames ? FormatIndexName(gnOracleIndexCounter)
                                                           : CRecordSource::BuildIndexName(key, errors);
}

}  // namespace ov
