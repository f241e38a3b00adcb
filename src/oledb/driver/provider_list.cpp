/*
 * Builds the list of installed OLE DB providers as text. ListProviders drains the enumerator's
 * rowset into a vector, writes a line for each entry, with a description from the table here where
 * there is one, and ends with the file formats of one Jet version. The rows arrive through raw
 * byte offsets: SourceRow, Cell and kBindings describe the same memory and must change together.
 */
#include "oledb/driver/provider_list.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/host/host_services.h"
#include "foundation/scope.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"
#include "oledb/ado/guard.h"
#include "platform/oledb.h"

namespace ov {

namespace {

using oledb::BindingType;
using oledb::SourcesColumn;

struct CProviderEntry {
    CWideString name;
    CWideString description;
};

constexpr TextView kJet3 = u"Microsoft.Jet.OLEDB.3.51";
constexpr TextView kJet4 = u"Microsoft.Jet.OLEDB.4.0";

// Better descriptions than the providers' own, which "%s" stands for.
constexpr std::pair<TextView, TextView> kDescriptions[] = {
    {kJet3, u"Access 97"},
    {kJet4, u"Access 2000"},
    {u"MSDASQL", u"ODBC via OLE DB"},
    {u"OraOLEDB.Oracle", u"Oracle (%s)"},
    {u"SQLOLEDB", u"SQL Server (%s)"},
};

// Jet's name for each format, and ours.
constexpr std::pair<TextView, TextView> kJetFormats[] = {
    {u"Excel 8.0", u"MS Excel"}, {u"dBase III", u"dBase III"},
    {u"dBase IV", u"dBase IV"},  {u"dBase 5.0", u"dBase 5.0"},
    {u"Lotus WK4", u"Lotus"},    {u"Paradox 5.x", u"Paradox"},
    {u"HTML Import", u"HTML"},   {u"Exchange 4.0", u"MS Exchange / Outlook"},
};

// One column of a row, as the enumerator fills it.
template <class Value>
struct alignas(8) Cell {
    uint32_t status;
    uint32_t length;
    Value value;
};

using TextCell = Cell<char[64]>;

// The buffer that GetData fills for one row. It is zeroed before each fetch, so a text that the
// enumerator leaves unwritten reads as empty.
struct SourceRow {
    TextCell name;
    TextCell parseName;
    TextCell description;
    Cell<oledb::SourceType> type;
    Cell<uint32_t> isParent;
    Cell<com::Guid> classId;
};
// Three text cells of 4 + 4 + 64 = 72 bytes make 216, two number cells of 12 bytes, padded to 16,
// bring that to 248, and the class identifier's cell of 8 + 16 = 24 makes 272.
static_assert(sizeof(SourceRow) == 272);

// Offsets count from the start of the row, so the cell's own offset is added to that of each
// member. The description, the third text cell, starts at 144: its status is at 144, its length at
// 148 and its value at 152.
template <class CellType>
constexpr oledb::Binding Bind(SourcesColumn column, BindingType type, uint32_t offset) {
    return {
        .ordinal = static_cast<uint32_t>(column),
        .valueOffset = offset + uint32_t{offsetof(CellType, value)},
        .lengthOffset = offset + uint32_t{offsetof(CellType, length)},
        .statusOffset = offset + uint32_t{offsetof(CellType, status)},
        .parts = oledb::kPartValue | oledb::kPartLength | oledb::kPartStatus,
        .maxLength = sizeof(CellType::value),
        .type = type,
    };
}

constexpr oledb::Binding kBindings[] = {
    Bind<TextCell>(SourcesColumn::Name, BindingType::Text, offsetof(SourceRow, name)),
    Bind<TextCell>(SourcesColumn::ParseName, BindingType::Text, offsetof(SourceRow, parseName)),
    Bind<TextCell>(SourcesColumn::Description, BindingType::Text, offsetof(SourceRow, description)),
    Bind<Cell<oledb::SourceType>>(SourcesColumn::Type, BindingType::UInt32, offsetof(SourceRow, type)),
    Bind<Cell<uint32_t>>(SourcesColumn::IsParent, BindingType::Bool, offsetof(SourceRow, isParent)),
    Bind<Cell<com::Guid>>(SourcesColumn::ClassId, BindingType::Guid, offsetof(SourceRow, classId)),
};

CWideString TextOf(const TextCell& cell) {
    return WideFromNarrow(UpToTerminator(ByteView(cell.value, sizeof cell.value)), kCodePage1252);
}

Ref<oledb::IRowset> pOpenSources() {
    // The result is not looked at: on a thread that already runs COM in the other mode this call
    // fails, and the enumerator can still be created.
    com::CoInitialize();
    Ref<oledb::ISourcesRowset> enumerator;
    CheckResult(com::CoCreateInstance(oledb::kEnumeratorClass, com::ClassContext::InProcessServer,
                                      oledb::ISourcesRowset::kIid,
                                      reinterpret_cast<void**>(enumerator.Out())));
    Ref<com::IUnknown> rows =
        Get(enumerator, &oledb::ISourcesRowset::GetSourcesRowset, nullptr, oledb::IRowset::kIid, 0u, nullptr);
    // The rowset was asked for by the identifier of IRowset, so the pointer that is typed as
    // IUnknown already is that interface, and a cast is enough.
    return Ref<oledb::IRowset>(static_cast<oledb::IRowset*>(rows.Get()));
}

// Keeps what it has added when the enumerator fails half-way.
void Enumerate(std::vector<CProviderEntry>& providers) {
    const Ref<oledb::IRowset> rows = pOpenSources();
    Ref<oledb::IAccessor> accessors;
    // A call can succeed and still give no rowset; that is raised as an error here, before
    // anything goes through the null pointer.
    CheckResult(rows ? com::QueryInterface(*rows, accessors) : com::kNullPointer);
    oledb::AccessorHandle accessor = 0;
    Call(accessors, &oledb::IAccessor::CreateAccessor, oledb::AccessorKind::RowData,
         uint32_t{std::size(kBindings)}, kBindings, uint32_t{sizeof(SourceRow)}, &accessor, nullptr);
    // Declared after the two interfaces, so that it runs while they are still held. It is quiet
    // because it may run while another exception unwinds.
    const ScopeExit release([&] { bTryQuietly([&] { accessors->ReleaseAccessor(accessor, nullptr); }); });

    oledb::RowHandle handle = 0;
    // As this pointer is not null, the provider writes the row handle into the variable above and
    // allocates no array that would have to be freed.
    oledb::RowHandle* handles = &handle;
    // Takes one row at a time. The end of the rowset has a success code other than kOk, so it
    // stops the loop just as an error does.
    for (uint32_t count = 0; rows->GetNextRows(0, 0, 1, &count, &handles) == com::kOk && count > 0;) {
        SourceRow row{};
        const com::HResult result = rows->GetData(handle, accessor, &row);
        // The values are already copied into the row, and releasing before the result is tested
        // gives back the handle of a failed row too.
        rows->ReleaseRows(1, &handle, nullptr, nullptr, nullptr);
        // The rowset also describes enumerators, which are not providers that a connection can
        // open.
        if (com::bSucceeded(result) && row.type.value == oledb::SourceType::DataSource)
            providers.push_back({TextOf(row.name), TextOf(row.description)});
    }
}

// Only the comparison trims and ignores case; the list shows the name just as the enumerator gave
// it.
bool bIsNamed(const CProviderEntry& provider, TextView name) {
    return bEqualNoCase(TrimTrailingWhiteSpace(TrimLeadingWhiteSpace(provider.name)), name);
}

// The provider's own description fills the "%s": SQLOLEDB with the description "Native" becomes
// "SQL Server (Native)", while MSDASQL becomes "ODBC via OLE DB" and loses its own. A provider
// that is not in the table keeps its description unchanged.
CWideString Describe(const CProviderEntry& provider) {
    for (const auto& [name, description] : kDescriptions) {
        if (bIsNamed(provider, name))
            return Format(description, provider.description);
    }
    return provider.description;
}

}  // namespace

CWideString ListProviders() {
    std::vector<CProviderEntry> providers;
    bTryQuietly([&] { Enumerate(providers); });

    CWideString list;
    const auto addLine = [&](TextView description, TextView name) {
        list += Concat(list.bIsEmpty() ? TextView() : kNewLine, description, u'\t', name);
    };
    for (const CProviderEntry& provider : providers)
        addLine(Describe(provider), provider.name);

    // Version 4.0 is tried first and the loop stops at the first one installed, so that the
    // formats appear once when both are there. One such line is "MS Excel", a tab, and
    // "Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;".
    for (const TextView jet : {kJet4, kJet3}) {
        if (std::ranges::any_of(providers,
                                [&](const CProviderEntry& provider) { return bIsNamed(provider, jet); })) {
            for (const auto& [format, description] : kJetFormats)
                addLine(description, Concat(jet, u";Extended Properties=", format, u';'));
            break;
        }
    }
    return list;
}

}  // namespace ov
