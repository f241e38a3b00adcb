/*
 * Lists the installed providers as an OLE DB rowset. GetSourcesRowset makes the rowset, which
 * takes its list of sources once, at creation. A client describes its buffer with CreateAccessor,
 * then repeats GetNextRows, GetData and ReleaseRows until the end of the rowset. One row at most
 * is held at a time, and it must be released before the next is fetched. GetData has Transfer
 * write the row's columns into the client's buffer as the accessor's bindings ask.
 */
#include "testbed/ado/objects/enumerator.h"

#include <cstring>
#include <map>

#include "testbed/ado/personality.h"

namespace ov::testbed::provider {
namespace {

using oledb::Binding;
using oledb::BindingStatus;
using oledb::BindingType;
using oledb::SourcesColumn;
using oledb::SourceType;

struct Source {
    std::string name;
    std::string description;
    SourceType type;
};

// The real list also holds enumerators, which callers must pass over.
std::vector<Source> ListSources() {
    std::vector<Source> sources{
        {"MSDASQL Enumerator", "Enumerator for ODBC Drivers", SourceType::Enumerator}};
    for (const Personality& provider : InstalledProviders())
        sources.push_back({provider.name, provider.description, SourceType::DataSource});
    return sources;
}

// Gives the value as it lies in memory, so the type must be plain data whose size is that of the
// binding type it is served as: a 32-bit number gives 4 bytes.
template <class Value>
std::string BytesOf(const Value& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// Each column is served in its natural type only.
std::pair<BindingType, std::string> ValueOf(const Source& source, SourcesColumn column) {
    switch (column) {
        case SourcesColumn::Name:
        case SourcesColumn::ParseName: return {BindingType::Text, source.name};
        case SourcesColumn::Description: return {BindingType::Text, source.description};
        case SourcesColumn::Type: return {BindingType::UInt32, BytesOf(source.type)};
        case SourcesColumn::IsParent: return {BindingType::Bool, BytesOf(com::kVariantFalse)};
        case SourcesColumn::ClassId: return {BindingType::Guid, BytesOf(Guid{})};
    }
    throw Failure(oledb::kErrorsOccurred, "There is no column of that ordinal.");
}

// Writes one column into the caller's buffer. An ordinal outside the enumeration passes the cast
// but matches no case in ValueOf, which then throws.
void Transfer(const Source& source, const Binding& binding, char* row) {
    auto [type, bytes] = ValueOf(source, static_cast<SourcesColumn>(binding.ordinal));
    // Taken before the terminator is added and before any cut, so the caller learns the full
    // length even of a truncated text.
    const auto length = static_cast<uint32_t>(bytes.size());
    BindingStatus status = type == binding.type ? BindingStatus::Ok : BindingStatus::CannotConvert;
    if (status == BindingStatus::Ok && type == BindingType::Text) {
        bytes += '\0';
        // The terminator counts towards the limit. ABCD needs 5 bytes; with a limit of 3 the
        // caller gets AB and the terminator, the length 4 and the status Truncated. With a limit
        // of 0 nothing is written.
        if (bytes.size() > binding.maxLength) {
            bytes = binding.maxLength == 0 ? "" : bytes.substr(0, binding.maxLength - 1) + '\0';
            status = BindingStatus::Truncated;
        }
    }
    // A type that does not match leaves the value bytes untouched, but length and status are still
    // reported if they are bound.
    if ((binding.parts & oledb::kPartValue) && status != BindingStatus::CannotConvert)
        bytes.copy(row + binding.valueOffset, bytes.size());
    if (binding.parts & oledb::kPartLength)
        std::memcpy(row + binding.lengthOffset, &length, sizeof length);
    if (binding.parts & oledb::kPartStatus)
        std::memcpy(row + binding.statusOffset, &status, sizeof status);
}

// A row's handle is its number from 1.
class CSourcesRowset : public ComObject<oledb::IRowset>, public oledb::IAccessor {
public:
    CSourcesRowset() = default;

    // The object has two interface bases, and a client must get the pointer to the right one. Both
    // share the one reference count of ComObject, which is why AddRef and Release are overridden
    // below.
    HResult OV_STDCALL QueryInterface(const Guid& id, void** object) override {
        if (id != IAccessor::kIid)
            return ComObject::QueryInterface(id, object);
        *object = static_cast<IAccessor*>(this);
        AddRef();
        return com::kOk;
    }
    uint32_t OV_STDCALL AddRef() override { return ComObject::AddRef(); }
    uint32_t OV_STDCALL Release() override { return ComObject::Release(); }

    HResult OV_STDCALL CreateAccessor(oledb::AccessorKind, uint32_t count, const Binding* bindings, uint32_t,
                                      oledb::AccessorHandle* accessor, uint32_t*) override {
        *accessor = 0;
        return Serve("Accessor.CreateAccessor", [&] {
            *accessor = ++m_lastAccessor;
            // The bindings are copied, so the caller's array need not outlive the call. Handles
            // count up from 1 and are not used again after a release.
            m_accessors[*accessor].assign(bindings, bindings + count);
        });
    }

    HResult OV_STDCALL ReleaseAccessor(oledb::AccessorHandle accessor, uint32_t*) override {
        return Serve("Accessor.ReleaseAccessor", [&] { m_accessors.erase(FindAccessor(accessor)); });
    }

    HResult OV_STDCALL GetNextRows(com::Word, int32_t skip, int32_t wanted, uint32_t* obtained,
                                   oledb::RowHandle** rows) override {
        *obtained = 0;
        const HResult result = Serve("Rowset.GetNextRows", [&] {
            if (skip != 0 || wanted != 1 || !*rows)
                throw Failure(com::kNotImplemented, "Rows are fetched one by one, into the caller's array.");
            if (m_holdsRow)
                throw Failure(oledb::kRowsNotReleased, "The row fetched before was not released.");
            // With three sources the handles are 1, 2 and 3; the fourth call finds m_row at 3,
            // holds nothing and leaves the obtained count at 0.
            m_holdsRow = m_row < m_sources.size();
            if (m_holdsRow)
                (*rows)[(*obtained)++] = ++m_row;
        });
        // Only a success without a row becomes the end of the rowset; a failure keeps its own
        // code.
        return result == com::kOk && *obtained == 0 ? oledb::kEndOfRowset : result;
    }

    HResult OV_STDCALL GetData(oledb::RowHandle row, oledb::AccessorHandle accessor, void* buffer) override {
        return Serve("Rowset.GetData", [&] {
            RequireHeld(row);
            for (const Binding& binding : FindAccessor(accessor)->second)
                Transfer(m_sources[row - 1], binding, static_cast<char*>(buffer));
        });
    }

    HResult OV_STDCALL ReleaseRows(uint32_t count, const oledb::RowHandle* rows, uint32_t*, uint32_t*,
                                   uint32_t*) override {
        return Serve("Rowset.ReleaseRows", [&] {
            for (uint32_t at = 0; at < count; ++at) {
                // Checked for each handle in turn, so a handle listed twice fails the second time.
                // Releasing does not move m_row back.
                RequireHeld(rows[at]);
                m_holdsRow = false;
            }
        });
    }

private:
    using Accessors = std::map<oledb::AccessorHandle, std::vector<Binding>>;

    // Just the row fetched last can be held. This check also keeps the index row - 1 in GetData
    // within the list.
    void RequireHeld(oledb::RowHandle row) const {
        if (!m_holdsRow || row != m_row)
            throw Failure(oledb::kBadRowHandle, "The row is not held.");
    }

    Accessors::iterator FindAccessor(oledb::AccessorHandle accessor) {
        const auto found = m_accessors.find(accessor);
        if (found == m_accessors.end())
            throw Failure(oledb::kBadAccessorHandle, "There is no such accessor.");
        return found;
    }

    const std::vector<Source> m_sources = ListSources();
    // The number of the row fetched last, 0 before the first fetch.
    size_t m_row = 0;
    bool m_holdsRow = false;
    Accessors m_accessors;
    oledb::AccessorHandle m_lastAccessor = 0;
};

}  // namespace

HResult CEnumerator::GetSourcesRowset(com::IUnknown*, const Guid& interfaceId, uint32_t, void*,
                                      com::IUnknown** rowset) {
    *rowset = nullptr;
    // The temporary reference ends with the call. On success the one added by QueryInterface keeps
    // the rowset alive for the caller; on failure the rowset is destroyed at once.
    return Serve("Enumerator.GetSourcesRowset", [&] {
        if (com::bFailed(
                MakeRef<CSourcesRowset>()->QueryInterface(interfaceId, reinterpret_cast<void**>(rowset))))
            throw Failure(com::kNoInterface, "The rowset has no such interface.");
    });
}

}  // namespace ov::testbed::provider
