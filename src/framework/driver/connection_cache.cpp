#include "framework/driver/connection_cache.h"

#include <algorithm>
#include <vector>

#include "foundation/text/format.h"
#include "framework/driver/driver.h"
#include "framework/ports/connection.h"

namespace ov {

CWideString FormatConnectionKey(const IConnectionDescription& description) {
    const auto orNull = [](const char16_t* text) { return text ? text : u"NULL"; };
    return Format(
        u"Connection=%s;Provider=%s;ExtendedInformation=%s;Data source=%s;user id=%s;password=%s;access=%s",
        pszGetConnectionName(description), orNull(description.pszGetProvider()),
        orNull(description.pszGetExtendedInfo()), orNull(description.pszGetDataSource()),
        orNull(description.pszGetUserName()), orNull(description.pszGetPassword()),
        description.nGetAccessMode() == AccessMode::Read ? u"R" : u"RW");
}

// The password and the database are copies: the host may change its description after connecting.
struct CConnectionCache::Entry : CRefObject {
    explicit Entry(IConnection& cached)
        : connection(&cached),
          password(cached.GetDescription().pszGetPassword()),
          database(cached.GetDescription().pszGetDatabaseName()),
          users{Ref<IConnectionDescription>(&cached.GetDescription())} {}

    bool bMatches(const IConnectionDescription& description) const {
        return password == description.pszGetPassword() && database == description.pszGetDatabaseName();
    }
    bool bServes(const IConnectionDescription& description) const {
        return std::ranges::any_of(users, [&](const auto& user) { return user == &description; });
    }
    // A host may make a description for each call. One that only this entry still holds cannot call again,
    // so it goes before another comes: the list stays as long as the host's descriptions that are alive.
    void AddUser(IConnectionDescription& description) {
        std::erase_if(users, [](const Ref<IConnectionDescription>& user) {
            user->AddRef();
            return user->Release() == 1;
        });
        users.emplace_back(&description);
    }

    const Ref<IConnection> connection;
    const CWideString password;
    const CWideString database;
    // Counted, so that no description that the host makes later can be taken for one of them by its address.
    std::vector<Ref<IConnectionDescription>> users;
    int32_t openReferences = 0;
};

CConnectionCache::CConnectionCache(CDriver& driver) : m_driver(driver) {}

CConnectionCache::~CConnectionCache() {
    Clear();
}

void CConnectionCache::Add(IConnection& connection) {
    m_entries.Add(connection.pszGetName(), MakeRef<Entry>(connection));
    connection.SetDriver(&m_driver);
}

// A description is among the users of one connection of its key at most: the first that it is found for,
// for as long as that one is cached. So the usual lookup, of a description that its working connection has
// met before, needs no second search.
ConnectionLease CConnectionCache::pFind(TextView key, IConnectionDescription& description) {
    const Ref<Entry> working = m_entries.pFindIf(key, [&](const Entry& candidate) {
        return !candidate.connection->bIsLost() && candidate.bMatches(description);
    });
    if (working && working->bServes(description))
        return ConnectionLease(*working->connection);
    if (const Ref<Entry> lost = m_entries.pFindIf(key, [&](const Entry& candidate) {
            return candidate.connection->bIsLost() && candidate.bMatches(description) &&
                   candidate.bServes(description);
        }))
        return ConnectionLease(*lost->connection);
    if (!working)
        return {};
    working->AddUser(description);
    return ConnectionLease(*working->connection);
}

ConnectionLease CConnectionCache::pFindById(int32_t id) const {
    for (const auto& [key, entry] : m_entries) {
        if (entry->connection->nGetId() == id)
            return ConnectionLease(*entry->connection);
    }
    return {};
}

Ref<CConnectionCache::Entry> CConnectionCache::pFindEntry(const IConnection& connection) const {
    return m_entries.pFindIf(connection.pszGetName(),
                             [&](const Entry& candidate) { return candidate.connection == &connection; });
}

void CConnectionCache::AddOpenReference(IConnection& connection) {
    if (const Ref<Entry> entry = pFindEntry(connection)) {
        ++entry->openReferences;
        connection.SetClosePending(false);
    }
}

void CConnectionCache::DropOpenReference(IConnection& connection) {
    const Ref<Entry> entry = pFindEntry(connection);
    if (entry && entry->openReferences > 0 && --entry->openReferences == 0)
        connection.SetClosePending(true);
}

void CConnectionCache::EvictIfUnused(IConnection& connection) {
    if (connection.nRefCount() != 1 || !connection.bCanClose())
        return;
    // Leaves the cache before it closes, so that a lease taken while closing cannot evict it again.
    const Ref<Entry> entry = pFindEntry(connection);
    m_entries.bRemove(connection.pszGetName(), entry.Get());
    connection.SetDriver(nullptr);
    CErrorContext* errors = &m_driver.ErrorContext();
    if (connection.bIsOpen())
        bCatchErrors(errors, [&] { return connection.bClose(errors); });
}

void CConnectionCache::Clear() {
    for (const auto& [key, entry] : m_entries)
        entry->connection->SetDriver(nullptr);
    m_entries.RemoveAll();
}

}  // namespace ov
