/*
 * Opens an ADOX catalog over an ADO connection, creating the database first if asked, and then
 * finds, adds and deletes tables and reads views through it. Open comes first, since it sets the
 * connection and, through Attach, the catalog object that the other methods use. COM calls run
 * inside guards that turn a failure into a module error, and some methods then read its code to
 * tell a missing table from a real fault.
 */
#include "oledb/adox/adox_catalog.h"

#include "oledb/adox/adox_column.h"
#include "oledb/adox/adox_table.h"
#include "oledb/adox/adox_view.h"
#include "platform/oledb.h"

namespace ov {
namespace {

bool bIsNotFound(const CXError& error) {
    return ado::bIsError(nGetAdoCode(error), ado::ErrorNumber::ItemNotFound);
}

}  // namespace

// Takes the raw code of a COM failure, and accepts the provider's own answer besides ADO's.
// bIsNotFound reads a module error and knows only ADO's.
bool bIsMissingTable(com::HResult code) {
    return code == oledb::kNoTable || ado::bIsError(code, ado::ErrorNumber::ItemNotFound);
}

// The return type is deduced, so this definition must stay above the methods that call it.
template <class Calls>
auto CAdoxCatalog::Ask(uint32_t site, Calls calls) {
    return Guard(Where(site), calls, ErrorId::PropertyAccessFailed, DataSource());
}

void CAdoxCatalog::Open(CAdoConnection& connection, MissingDatabase missing) {
    SetConnection(connection);
    // Only the general failure code, together with the caller's wish to create, leads to a new
    // database. Any other refusal, such as a bad password with a code of its own, is reported as a
    // failed connection.
    if (const std::optional<ComError> refusal = connection.ConnectKeepError()) {
        // File databases have no better code for a file that is not there.
        if (refusal->code != com::kFail || missing != MissingDatabase::Create)
            connection.ThrowConnectFailure(*refusal, Where(1).site);
        CreateDatabase();
    }
    Attach();
}

void CAdoxCatalog::CreateDatabase() {
    constexpr ErrorId kFailure = ErrorId::CreateDatabaseFailed;
    // A separate catalog object does the creating, so m_catalog is untouched until Attach. What
    // Create returns is dropped, and the module's own connection is opened on the new database
    // instead.
    const auto creator = pCreateObject<adox::Catalog>(Where(2), adox::kCatalogClass, kFailure, DataSource());
    const com::Bstr connectionString(m_connection->GetConnectionString().View());
    Guard(
        Where(3), [&] { Get(creator, &adox::Catalog::Create, connectionString.Get()); }, kFailure,
        DataSource());
    m_connection->Connect();
}

void CAdoxCatalog::Attach() {
    m_connection->Connect();
    // Released before the new object is made, so a failed creation leaves no catalog behind that
    // is tied to an earlier connection.
    m_catalog.Reset();
    m_catalog = pCreateObject<adox::Catalog>(Where(4), adox::kCatalogClass, ErrorId::PropertyAccessFailed,
                                             DataSource());
    Ask(5,
        [&] { Call(m_catalog, &adox::Catalog::put_ActiveConnection, m_connection->GetConnectionVariant()); });
}

int32_t CAdoxCatalog::nGetTableCount() {
    return Ask(6, [&] { return nGetCount(Get(m_catalog, &adox::Catalog::get_Tables)); });
}

Ref<CAdoxTable> CAdoxCatalog::pGetTable(int32_t position) {
    return MakeRef<CAdoxTable>(
        *this, Ask(7, [&] { return GetItem(Get(m_catalog, &adox::Catalog::get_Tables), position); }));
}

Ref<CAdoxTable> CAdoxCatalog::pGetTableByName(TextView name) {
    return MakeRef<CAdoxTable>(
        *this, Ask(8, [&] { return GetItem(Get(m_catalog, &adox::Catalog::get_Tables), name); }));
}

// Calls Connect before reading, which the table count does not do.
int32_t CAdoxCatalog::nGetViewCount() {
    if (m_connection)
        m_connection->Connect();
    return Ask(11, [&] { return nGetCount(Get(m_catalog, &adox::Catalog::get_Views)); });
}

Ref<CAdoxView> CAdoxCatalog::pGetView(int32_t position) {
    return MakeRef<CAdoxView>(
        *this, Ask(9, [&] { return GetItem(Get(m_catalog, &adox::Catalog::get_Views), position); }));
}

CWideString CAdoxCatalog::GetObjectOwner(adox::ObjectType type, TextView name) {
    const com::Bstr object(name);
    return Ask(12, [&] {
        return Get(m_catalog, &adox::Catalog::GetObjectOwner, object.Get(), type, com::Variant::Missing());
    });
}

// Only "not found" means false. Other failures, such as a lost connection, are thrown on, so that
// they are not taken for a missing table.
bool CAdoxCatalog::bTableExists(TextView name) {
    try {
        pGetTableByName(name);
        return true;
    } catch (const _CXErrorModule17& error) {
        if (bIsNotFound(error))
            return false;
        throw;
    }
}

Ref<CAdoxTable> CAdoxCatalog::pRequireTable(TextView name) {
    try {
        return pGetTableByName(name);
    } catch (_CXErrorModule17& error) {
        // The error is caught by reference, so the new id and name go into the very object that
        // the bare throw passes on.
        if (bIsNotFound(error))
            error.SetErrorNoReset(ErrorId::TableNotInCatalog, name);
        throw;
    }
}

void CAdoxCatalog::AppendTable(CAdoxTable& table, TextView itemName, ItemType itemType) {
    const OnItem names{table.pszGetName(), itemName};
    const auto append = [&] {
        Call(Get(m_catalog, &adox::Catalog::get_Tables), &adox::Tables::Append,
             com::Variant::FromObject(table.GetInterface().Get()));
    };
    GuardWith(Where(25).WithoutLocaleReset(), append, [&](const ComError& failure) {
        // A refused type or precision is blamed on the column, anything else on the table. The
        // debug message pairs itemName and itemType with the type of column 0, so the caller must
        // pass the details of that column.
        if (failure.code != oledb::kBadType && failure.code != oledb::kBadPrecision)
            return MakeAdoError(Where(18, names), failure, ErrorId::TableDefinitionFailed, names.file);

        _CXErrorModule17 error =
            MakeAdoError(Where(19, names), failure, ErrorId::ColumnTypeRefused, names.file, itemName);
        ado::DataType refused = ado::DataType::Empty;
        // Reading the type may fail too; the message then shows Empty, and the first error is
        // still the one reported.
        bTryQuietly([&] { refused = table.pGetColumn(0)->nGetCachedAdoType(); });
        error.AppendDebugMessage(MessageId::ColumnDefinition, names.file, itemName, itemType, refused);
        return error;
    });
}

bool CAdoxCatalog::bDeleteTable(TextView name) {
    const auto remove = [&] {
        Call(Get(m_catalog, &adox::Catalog::get_Tables), &adox::Tables::Delete, com::Variant::FromText(name));
        return true;
    };
    // A table that is already gone gives false, not an error, so the caller can delete without
    // asking first.
    return GuardOr(Where(26).WithoutLocaleReset(), remove, [&](const ComError& failure) {
        if (!bIsMissingTable(failure.code))
            throw MakeAdoError(Where(17, {name}), failure, ErrorId::TableDefinitionFailed, name);
        return false;
    });
}

}  // namespace ov
