// Opening and closing connections, and what is done on a connection as a whole.
#include "framework/driver/driver.h"
#include "framework/ports/connection.h"
#include "framework/services/host_edge.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {
namespace {

using Here = SiteIn<SourceFile::Driver>;

}  // namespace

ConnectionLease CDriver::pFindConnection(IConnectionDescription& description) {
    return m_connections.pFind(FormatConnectionKey(description), description);
}

// A lost connection is left to the users that have it, who keep failing on it; a new user gets a new one.
ConnectionLease CDriver::pGetConnection(IConnectionDescription& description) {
    const CWideString key = FormatConnectionKey(description);
    ConnectionLease cached = m_connections.pFind(key, description);
    return cached ? cached : pCreateConnection(key, description);
}

ConnectionLease CDriver::pCreateConnection(TextView key, IConnectionDescription& description) {
    const Ref<IConnection> connection = pNewConnection(key, description);
    m_connections.Add(*connection);
    return ConnectionLease(*connection);
}

ConnectionLease CDriver::pRequireConnection(IConnectionDescription& description, Site site) {
    ConnectionLease connection = pFindConnection(description);
    if (!connection)
        bReport(m_errors.Get(), ErrorId::UnknownConnection, site, pszGetConnectionName(description));
    return connection;
}

ConnectionLease CDriver::pGetOpenConnection(IConnectionDescription& description) {
    const ConnectionLease connection = pGetConnection(description);
    return connection->bOpen(m_errors.Get()) ? connection : ConnectionLease();
}

bool CDriver::bConnect(IConnection& connection) {
    if (!connection.bOpen(m_errors.Get())) {
        m_errors->SetLevel2();
        // The connection stays cached. When nobody else holds it, the caller's release takes it away. When
        // somebody does, a file interface that the host keeps to open again or the users of a lost
        // connection, the next connect must find it: their writes would otherwise miss the transaction begun
        // there.
        return false;
    }
    m_connections.AddOpenReference(connection);
    return true;
}

void CDriver::DisconnectById(int32_t id) {
    if (const ConnectionLease connection = pFindConnectionById(id))
        m_connections.DropOpenReference(*connection);
}

// Goes through the contexts, not the file interfaces: a file stays open after its interface is released.
void CDriver::CloseRecordsetsOfConnection(const IConnection& connection) {
    if (!connection.bNeedsResyncAfterTransaction())
        return;
    for (const auto& [contextId, registry] : m_contexts)
        registry->CloseResultsOn(connection);
}

void CDriver::ForgetRowsOfConnection(const IConnection& connection) {
    for (const auto& [contextId, registry] : m_contexts)
        registry->ForgetRowsOn(connection);
}

Flag CDriver::bFormatConnectionKey(TextHolder* key, IConnectionDescription* description) try {
    const ModuleLock lock;
    m_lentKey = FormatConnectionKey(*description);
    key->text = m_lentKey.pszGetText();
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bOpenConnection(IConnectionDescription* description) try {
    const Entry entry(*this);
    return bConnect(*pGetConnection(*description));
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bCloseConnection(IConnectionDescription* description) try {
    const Entry entry(*this);
    if (const ConnectionLease connection = pFindConnection(*description))
        m_connections.DropOpenReference(*connection);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bBeginTransaction(IConnectionDescription* description, const char16_t* name) try {
    const Entry entry(*this);
    return pGetConnection(*description)->bBeginTransaction(name, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bCommitTransaction(IConnectionDescription* description, const char16_t* name) try {
    const Entry entry(*this);
    const ConnectionLease connection = pRequireConnection(*description, Here{4});
    if (!connection)
        return false;
    const bool committed = connection->bCommitTransaction(name, m_errors.Get());
    committed ? CloseRecordsetsOfConnection(*connection) : ForgetRowsOfConnection(*connection);
    return committed;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bRollbackTransaction(IConnectionDescription* description, const char16_t* name) try {
    const Entry entry(*this);
    const ConnectionLease connection = pRequireConnection(*description, Here{5});
    if (!connection)
        return false;
    ForgetRowsOfConnection(*connection);
    return connection->bRollbackTransaction(name, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bLockTable(IConnectionDescription* description, const char16_t* table) try {
    const Entry entry(*this);
    const ConnectionLease connection = pRequireConnection(*description, Here{1});
    return connection && connection->bOpen(m_errors.Get()) && connection->bLockTable(table, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bUnlockTable(IConnectionDescription* description, const char16_t* table) try {
    const Entry entry(*this);
    const ConnectionLease connection = pRequireConnection(*description, Here{2});
    return connection && connection->bOpen(m_errors.Get()) && connection->bUnlockTable(table, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bDumpConnectionInfo(CTypedValue* report, IConnectionDescription* description,
                                  const char16_t* table, uint32_t options) try {
    const Entry entry(*this);
    const ConnectionLease connection = pRequireConnection(*description, Here{3});
    return connection && connection->bDumpCapabilities(*report, table, options, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

}  // namespace ov
