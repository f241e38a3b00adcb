/*
 * Keeps the data sources of this process in a map, and lists each by name and driver in the user's
 * registry for code that looks there. The constructor adds both entries and the destructor removes
 * them. The mutex guards the map only.
 */
#include "testbed/ado/data_source.h"

#include <map>
#include <mutex>

#include "platform/registry.h"
#include "testbed/ado/database/engine.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed {
namespace {

constexpr TextView kDataSourcesKey = u"Software\\ODBC\\ODBC.INI\\ODBC Data Sources";

std::mutex sourcesLock;
std::map<std::string, DataSource> sources;

}  // namespace

CRegisteredDataSource::CRegisteredDataSource(std::string name, DataSource source) : m_name(std::move(name)) {
    // Filled in before the source is stored, so FindDataSource never returns an empty driver name
    // for want of one given.
    if (source.driverName.empty())
        source.driverName = provider::TraitsOf(source.engine).driverName;
    platform::bWriteRegistryText(platform::RegistryRoot::CurrentUser, kDataSourcesKey, FromUtf8(m_name),
                                 FromUtf8(source.driverName));
    const std::lock_guard guard(sourcesLock);
    // Upper case makes names match whatever their ASCII case: Sales and SALES are one source.
    sources[UpperAscii(m_name)] = std::move(source);
}

CRegisteredDataSource::~CRegisteredDataSource() {
    platform::DeleteRegistryValue(platform::RegistryRoot::CurrentUser, kDataSourcesKey, FromUtf8(m_name));
    const std::lock_guard guard(sourcesLock);
    sources.erase(UpperAscii(m_name));
}

std::optional<DataSource> FindDataSource(std::string_view name) {
    const std::lock_guard guard(sourcesLock);
    const auto found = sources.find(UpperAscii(name));
    // The copy is made while the lock is held, so it stays valid after the source is removed.
    return found == sources.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace ov::testbed
