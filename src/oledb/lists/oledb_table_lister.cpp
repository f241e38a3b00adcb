/*
 * Collects the names of a connection's tables and views into one text. Connections with the
 * listsTablesOfUser quirk go to the base class, which is given the user name; for the others the
 * ADOX catalogue is walked section by section, in the order of kSections. All sections append to
 * the same builder, which is how the lines before a failure survive it.
 */
#include "oledb/lists/oledb_table_lister.h"

#include "foundation/containers/wide_string_array.h"
#include "framework/services/text_result.h"
#include "oledb/adox/adox_table.h"
#include "oledb/adox/adox_view.h"
#include "oledb/connection/adox_catalog_ex.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {
namespace {

void AppendLine(CWideStringBuilder& lines, CAdoxSchemaObject& object, TableListOptions options) {
    CWideString type;
    // An object whose type cannot be read keeps its line, with an empty type and no error.
    bCatchErrors(nullptr, [&] { type = object.GetType(); });
    AppendTableListLine(lines, {}, object.pszGetName(), type, options);
}

// The test is a template argument, so that each instance has the plain signature that
// Section::List can point to.
template <bool (CAdoxSchemaObject::*bIsWanted)()>
void ListTablesOfKind(CWideStringBuilder& lines, CAdoxCatalog& catalog, TableListOptions options) {
    const int32_t count = catalog.nGetTableCount();
    for (int32_t position = 0; position < count; ++position) {
        const Ref<CAdoxTable> table = catalog.pGetTable(position);
        if ((*table.*bIsWanted)())
            AppendLine(lines, *table, options);
    }
}

void ListViews(CWideStringBuilder& lines, CAdoxCatalog& catalog, TableListOptions options) {
    const int32_t count = catalog.nGetViewCount();
    for (int32_t position = 0; position < count; ++position)
        AppendLine(lines, *catalog.pGetView(position), options);
}

// A part of the listing: the option that asks for it, the function that appends its lines, and the
// message for when that function throws.
struct Section {
    TableListOption option;
    void (*List)(CWideStringBuilder&, CAdoxCatalog&, TableListOptions);
    MessageId failure;
};

constexpr Section kSections[] = {
    {TableListOption::UserTables, ListTablesOfKind<&CAdoxSchemaObject::bIsTable>,
     MessageId::ListTablesFailed},
    {TableListOption::SystemTables, ListTablesOfKind<&CAdoxSchemaObject::bIsSystemTable>,
     MessageId::ListSystemTablesFailed},
    {TableListOption::Views, ListViews, MessageId::ListViewsFailed},
};

}  // namespace

bool COleDbTableLister::bListTables(CTypedValue& list, COleDbConnection& connection, TableListOptions options,
                                    CErrorContext* errors) {
    SetConnection(connection);
    if (connection.GetQuirks().listsTablesOfUser)
        return CTableLister::bListTables(list, options.Without(TableListOption::Procedures),
                                         connection.pszGetUserName(), errors);

    CWideStringBuilder lines;
    const bool complete = bListFromCatalog(lines, connection, options);
    const CWideString text =
        options.bHas(TableListOption::Sorted) ? SortLines(lines) : CWideString(lines.View());
    // The text is stored before the outcome of the catalogue is tested; with the operands the
    // other way round, a failure would skip the storing and lose the partial list.
    return bSetTextResult(list, text, pGetErrorContext()) && complete;
}

bool COleDbTableLister::bListFromCatalog(CWideStringBuilder& lines, COleDbConnection& connection,
                                         TableListOptions options) {
    CErrorContext* const errors = pGetErrorContext();
    const auto catalog = MakeRef<CAdoxCatalogEx>(errors);
    if (!catalog->bOpen(connection))
        return false;
    for (const Section& section : kSections) {
        // Goes on when the section is not wanted or was listed without an exception. What gets
        // past this is a failure: its cause is already reported, the section's message is added to
        // it, and the later sections are not tried.
        if (!options.bHas(section.option) ||
            bCatchErrors({errors, &connection}, [&] { section.List(lines, *catalog, options); }))
            continue;
        if (errors)
            errors->InsertMessage(section.failure);
        return false;
    }
    return true;
}

}  // namespace ov
