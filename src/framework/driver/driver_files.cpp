// The file interfaces that the driver caches, and the contexts of the host.
#include "foundation/scope.h"
#include "foundation/text/format.h"
#include "framework/driver/driver.h"
#include "framework/driver/file_interface.h"
#include "framework/ports/connection.h"
#include "framework/services/host_edge.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {
namespace {

// Both keys hold the connection's, and so its password: never show them.

CWideString FormatTableKey(const ITableDescription& table, const IConnection& connection) {
    return Format(u"Table=%s;%s", TextView(table.pszGetTableName()), connection.pszGetName());
}

CWideString FormatContextTableKey(const IHostFileObject& context, TextView name,
                                  const IConnection& connection) {
    return Format(u"CTX=%u;Table=%s;%s", context.nGetContextId(), name, connection.pszGetName());
}

}  // namespace

// Connections that differ only in their database, or in the case of their password, have equal keys.
Ref<CFileInterface> CDriver::pLookupFileInterface(TextView key, const IConnection& connection) const {
    return m_tables.pFindIf(key,
                            [&](const CFileInterface& file) { return &file.Connection() == &connection; });
}

Ref<CFileInterface> CDriver::pGetTableFileInterface(ITableDescription& table, IConnection& connection) {
    const CWideString key = FormatTableKey(table, connection);
    Ref<CFileInterface> file = pLookupFileInterface(key, connection);
    if (!file) {
        file = MakeRef<CFileInterface>(*this, key, &table, connection);
        m_tables.Add(key, file);
    }
    return file;
}

void CDriver::RemoveFileInterface(const CFileInterface& file) {
    m_tables.bRemove(file.CacheKey(), &file);
}

void CDriver::RemoveFileInterfaceIfUnused(const CFileInterface& file) {
    constexpr int32_t kCacheAndCaller = 2;
    if (file.nHostRefCount() == 0 && file.nRefCount() == kCacheAndCaller)
        RemoveFileInterface(file);
}

IFileInterface* CDriver::pGetFileInterface(IConnectionDescription* description,
                                           ITableDescription* table) try {
    const Entry entry(*this);
    return Ref<IFileInterface>(pGetTableFileInterface(*table, *pGetConnection(*description))).Detach();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bOpenFileDefault(IFileInterface** file, IHostFileObject* context, const char16_t* name,
                               IConnectionDescription* description, ISqlModule* query, uint32_t options) try {
    return bOpenFile(file, context, name, description, query, options, nullptr);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bOpenFile(IFileInterface** opened, IHostFileObject* context, const char16_t* name,
                        IConnectionDescription* description, ISqlModule* query, uint32_t options,
                        IKeyRequest* key) try {
    const Entry entry(*this);
    if (opened)
        *opened = nullptr;
    const ConnectionLease connection = pGetConnection(*description);
    const CWideString cacheKey = FormatContextTableKey(*context, name, *connection);
    const Ref<CFileInterface> cached = pLookupFileInterface(cacheKey, *connection);
    const auto file = cached ? cached : MakeRef<CFileInterface>(*this, cacheKey, nullptr, *connection);

    Flag hasRows = false;
    const bool done = file->bExecute(&hasRows, context, name, query, options, key);
    const bool prepared = OpenOptions::FromBits(options).bHas(OpenOption::PrepareOnly);
    // A prepared statement is cached even without rows, or bCloseFile could not find it.
    if (done && (hasRows || prepared) && !cached)
        m_tables.Add(cacheKey, file);
    if (done && hasRows) {
        if (opened)
            *opened = Ref<IFileInterface>(file).Detach();
    } else if (!prepared) {
        file->bClose(context);
        RemoveFileInterface(*file);
    }
    return done;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bCloseFile(IHostFileObject* context, const char16_t* name,
                         IConnectionDescription* description) try {
    const ModuleLock lock;
    const ConnectionLease connection = pFindConnection(*description);
    const auto file =
        connection ? pLookupFileInterface(FormatContextTableKey(*context, name, *connection), *connection)
                   : nullptr;
    if (!file)
        return true;
    const ScopeExit handBack([&] { RemoveFileInterfaceIfUnused(*file); });
    return file->bClose(context);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bDropTable(IHostFileObject* context, IConnectionDescription* description, const char16_t* name,
                         ITableDescription* table) try {
    const Entry entry(*this);
    if (!table)
        return bReportNotSupported(Site{SourceFile::Driver, 8}, name);
    const ConnectionLease connection = pGetOpenConnection(*description);
    if (!connection)
        return false;
    const Ref<CFileInterface> file = pGetTableFileInterface(*table, *connection);
    const ScopeExit handBack([&] { RemoveFileInterfaceIfUnused(*file); });
    return file->bDropTable(context);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bApplyToContextFiles(IHostFileObject* context, uintptr_t value) try {
    const ModuleLock lock;
    bool applied = true;
    for (const Ref<CFileInterface>& file : m_tables.Snapshot())
        applied = file->bSetContextValue(context, value) && applied;
    return applied;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Ref<CSharedInstanceRegistry> CDriver::pFindContextRegistry(const IHostFileObject& context) {
    const uint32_t id = context.nGetContextId();
    if (!m_lastContext || m_lastContext->nGetContextId() != id) {
        const auto found = m_contexts.find(id);
        if (found == m_contexts.end())
            return nullptr;
        m_lastContext = found->second.Get();
    }
    return Ref<CSharedInstanceRegistry>(m_lastContext);
}

Ref<CSharedInstanceRegistry> CDriver::pFindOrCreateContextRegistry(const IHostFileObject& context) {
    Ref<CSharedInstanceRegistry> registry = pFindContextRegistry(context);
    if (!registry) {
        registry = MakeRef<CSharedInstanceRegistry>(context.nGetContextId());
        m_contexts.emplace(registry->nGetContextId(), registry);
    }
    return registry;
}

void CDriver::DropRegistryIfEmpty(const CSharedInstanceRegistry& registry) {
    if (!registry.bIsEmpty())
        return;
    m_lastContext = nullptr;
    m_contexts.erase(registry.nGetContextId());
}

Flag CDriver::bSetContextText(IHostFileObject* context, const char16_t* text) try {
    const ModuleLock lock;
    pFindOrCreateContextRegistry(*context)->SetWorkingName(text);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bCloseContext(IHostFileObject* context) try {
    const Entry entry(*this);
    const Ref<CSharedInstanceRegistry> registry = pFindContextRegistry(*context);
    if (!registry)
        return false;
    registry->CloseAllOpen();
    DropRegistryIfEmpty(*registry);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

}  // namespace ov
