// The life of a file interface, and the positions that register a file or let it go.
#include "framework/driver/file_interface.h"

#include "framework/services/host_edge.h"
#include "framework/source/record_source.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {

CFileInterface::CFileInterface(CDriver& driver, TextView cacheKey, ITableDescription* table,
                               IConnection& connection)
    : m_driver(driver.GetLink()),
      m_errors(&driver.ErrorContext()),
      m_connection(connection),
      m_cacheKey(cacheKey),
      m_table(table) {}

CFileInterface::~CFileInterface() = default;

// Files opened through this interface stay open: they belong to their contexts.
int32_t CFileInterface::nGiveBackHostReference() {
    const Ref<CFileInterface> self(this);
    const int32_t left = nReleaseForHost();
    if (CDriver* driver = pGetDriver())
        driver->RemoveFileInterfaceIfUnused(*this);
    return left;
}

void* CFileInterface::pEndForHost(uint32_t) {
    if (CDriver* driver = pGetDriver())
        driver->RemoveFileInterface(*this);
    DropHostReferences();
    return nullptr;
}

ITableDescription* CFileInterface::pGetTableDescription() try {
    const ModuleLock lock;
    return Ref<ITableDescription>(m_table).Detach();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

IErrorContext* CFileInterface::pGetErrorContext(File* file) try {
    const ModuleLock lock;
    const Ref<CSharedInstanceRegistry> registry = pFindRegistry(*file);
    return registry ? &registry->ErrorContext() : m_errors.Get();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::nGetOpenState(File* file) try {
    const ModuleLock lock;
    const Ref<CRecordSource> source = pResolveSource(*file);
    return source && source->bIsOpen();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bAttach(File* file, uintptr_t, uintptr_t) try {
    const ModuleLock lock;
    return static_cast<bool>(OpenSource(*file).source);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bOpen(File* file, uintptr_t, uintptr_t) try {
    return bOpenTable(*file, Database::MustExist,
                      [](CRecordSource& source) { return source.Table().bOpen(); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bOpenOrCreate(File* file, uintptr_t, uintptr_t) try {
    return bOpenTable(*file, Database::MayBeCreated,
                      [](CRecordSource& source) { return source.Table().bOpenOrCreate(); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bCreate(File* file, uintptr_t) try {
    return bOpenTable(*file, Database::MayBeCreated, [](CRecordSource& source) {
        return source.Table().bCreateAndOpen(/*dropFirst=*/true);
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bOpenTable(const File& file, Database database, bool (*open)(CRecordSource&)) {
    const ModuleLock lock;
    m_errors->Reset();
    if (!bOpenConnection(file, database))
        return false;
    const auto [source, created] = OpenSource(file);
    if (!source)
        return false;
    source->pGetErrorContext()->Reset();
    if (open(*source))
        return true;
    if (created) {
        m_errors->CopyFrom(*source->pGetErrorContext());
        ReleaseSource(file);
    }
    return false;
}

Flag CFileInterface::bDropTable(File* file) try {
    const ModuleLock lock;
    m_errors->Reset();
    if (!bOpenConnection(*file, Database::MayBeCreated))
        return false;
    const Ref<CRecordSource> source = OpenSource(*file).source;
    if (!source)
        return false;
    source->pGetErrorContext()->Reset();
    const bool dropped = source->Table().bDropTable();
    if (!dropped)
        m_errors->CopyFrom(*source->pGetErrorContext());
    ReleaseSource(*file);
    return dropped;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bClose(File* file) try {
    const ModuleLock lock;
    if (const Ref<CRecordSource> source = pResolveSource(*file)) {
        source->pGetErrorContext()->Reset();
        source->Close();
        ReleaseSource(*file);
    }
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bExecute(Flag* hasRows, File* file, const char16_t* name, ISqlModule* query,
                              uint32_t options, IKeyRequest* key) try {
    const ModuleLock lock;
    *hasRows = false;
    if (!bCheckSqlModule(query))
        return false;
    const Ref<CRecordSource> source = OpenSource(*file).source;
    if (!source)
        return false;
    source->pGetErrorContext()->Reset();
    bool rows = false;
    if (!source->Runner().bExecute(rows, name, query, OpenOptions::FromBits(options), key)) {
        m_errors->CopyFrom(*source->pGetErrorContext());
        ReleaseSource(*file);
        return false;
    }
    if (rows)
        m_table = Ref<ITableDescription>(source->Structure().pGetHostDescription(m_errors.Get()));
    *hasRows = rows;
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bSetContextValue(File* context, uintptr_t value) try {
    const ModuleLock lock;
    if (CDriver* driver = pGetDriver())
        driver->pFindOrCreateContextRegistry(*context)->AttachByFileName(pszGetFileName(), value);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

TextView CFileInterface::pszGetFileName() const {
    return m_table ? m_table->pszGetFileName() : nullptr;
}

Ref<CSharedInstanceRegistry> CFileInterface::pFindRegistry(const File& file) const {
    CDriver* driver = pGetDriver();
    return driver ? driver->pFindContextRegistry(file) : nullptr;
}

Ref<CRecordSource> CFileInterface::pResolveSource(const File& file) const {
    const Ref<CSharedInstanceRegistry> registry = pFindRegistry(file);
    return registry ? registry->pFind(file.nGetFileId()) : nullptr;
}

CFileInterface::OpenedSource CFileInterface::OpenSource(const File& file) {
    if (Ref<CRecordSource> source = pResolveSource(file))
        return {source, false};
    CDriver* driver = pGetDriver();
    if (!driver) {
        bReportNotOpen(Here{7});
        return {};
    }
    const auto table =
        m_table ? CTableDescription::pImport(*m_table, *m_connection, m_errors.Get()) : nullptr;
    if (m_table && !table) {
        CopyErrorToHostContext(file);
        return {};
    }
    return {
        driver->pFindOrCreateContextRegistry(file)->pCreate(file.nGetFileId(), *m_connection, table.Get()),
        true};
}

void CFileInterface::ReleaseSource(const File& file) {
    if (const Ref<CSharedInstanceRegistry> registry = pFindRegistry(file)) {
        registry->Unregister(file.nGetFileId());
        pGetDriver()->DropRegistryIfEmpty(*registry);
    }
}

bool CFileInterface::bOpenConnection(const File& file, Database database) {
    const bool open = database == Database::MustExist ? m_connection->bOpen(m_errors.Get())
                                                      : m_connection->bOpenOrCreate(m_errors.Get());
    if (!open)
        CopyErrorToHostContext(file);
    return open;
}

bool CFileInterface::bCheckSqlModule(ISqlModule* object) {
    CDriver* driver = pGetDriver();
    return !driver || driver->bCheckSqlModule(object, *m_connection);
}

bool CFileInterface::bReportNotOpen(Site site, IConnection* facts) {
    return bReport({m_errors.Get(), facts}, ErrorId::FileNotOpen, site, OnItem{pszGetFileName()},
                   pszGetFileName());
}

bool CFileInterface::bReportNotSupported(const File& file, Site site) {
    const ModuleLock lock;
    bReport({m_errors.Get(), m_connection.Get(), ErrorKind::NotSupported}, ErrorId::NotSupported, site,
            OnItem{pszGetFileName()});
    CopyErrorToHostContext(file);
    return false;
}

void CFileInterface::CopyErrorToHostContext(const File& file) {
    if (const Ref<CSharedInstanceRegistry> registry = pFindRegistry(file))
        registry->ErrorContext().CopyFrom(*m_errors);
}

}  // namespace ov
