// The connections of one driver.
#pragma once

#include "foundation/containers/keyed_object_map.h"
#include "framework/services/connection_lease.h"
#include "ov/host_objects.h"

namespace ov {

class CDriver;

// The text under which a connection is cached. It holds the password: never show it.
CWideString FormatConnectionKey(const IConnectionDescription& description);

// The caller holds the module lock.
class CConnectionCache {
public:
    explicit CConnectionCache(CDriver& driver);
    ~CConnectionCache();

    void Add(IConnection& connection);
    // Keys match whatever their case, but the password must be exact and the database the same. A connection
    // keeps every description that it is found for, while the host holds it. Once it is lost, it is found
    // only for those: the host's files, transactions and closes under them stay with it and fail, and no
    // write of theirs goes to another connection. Any other description finds the one that took its place, or
    // none.
    ConnectionLease pFind(TextView key, IConnectionDescription& description);
    ConnectionLease pFindById(int32_t id) const;

    // The host's connects nest: each keeps the connection open until its close. A surplus close does nothing.
    void AddOpenReference(IConnection& connection);
    void DropOpenReference(IConnection& connection);

    // Closes and forgets a connection that only the cache holds, unless it is wanted open.
    void EvictIfUnused(IConnection& connection);
    void Clear();

private:
    struct Entry;
    Ref<Entry> pFindEntry(const IConnection& connection) const;

    CDriver& m_driver;
    CKeyedObjectMap<Entry> m_entries;
};

}  // namespace ov
