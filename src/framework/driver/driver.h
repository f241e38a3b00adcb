// The root of the framework: the host's first object, the owner of the caches, and the factory of the
// connections and of what, with a form of its own in an access method, lives on no connection.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/containers/keyed_object_map.h"
#include "foundation/ref_object.h"
#include "framework/driver/captions.h"
#include "framework/driver/connection_cache.h"
#include "framework/ports/driver_port.h"
#include "framework/ports/value_ref.h"
#include "framework/services/error_context.h"
#include "framework/services/host_counted.h"
#include "framework/services/module_lock.h"
#include "ov/driver.h"
#include "ov/value_type.h"

namespace ov {

class CDataItem;
class CFileInterface;
class CItemValueBuffer;
class CRecordSource;
class CSharedInstanceRegistry;
class CTableDescription;
class ICursor;
class IItemDescription;
class ISqlService;
class IStatement;

// The host's positions take the module lock; the other operations expect it held, and record their errors in
// the driver's error context unless they are given one.
class CDriver : public CHostCounted<CDriver, IDriver>, public CRefObject, public IDriverPort {
public:
    // Becomes gpDriver (framework/ports/newest_driver.h). Whoever hands it to the host adds the host's
    // reference.
    CDriver();
    ~CDriver() override;

    // What the host's count positions do here, under the lock (framework/services/host_counted.h). Its
    // failures go to its own context; its last release and its deleting position clear its caches first.
    CErrorContext* pErrorsAtEdge() const { return m_errors.Get(); }
    int32_t nGiveBackHostReference();
    void* pEndForHost(uint32_t flags);

    CErrorContext& ErrorContext() const final { return *m_errors; }
    const CWideString& GetCaption(Caption caption) { return m_captions.Get(caption); }
    ISqlService* pGetSqlFunctions() final;
    // Checks the version of the sibling SQL module, until one of its objects has passed.
    bool bCheckSqlModule(ISqlModule* object, IConnection& connection);
    // For objects that the host may keep longer than the driver: the pointer inside turns null with it.
    using Link = std::shared_ptr<CDriver* const>;
    Link GetLink() const { return m_link; }

    // Connections.

    ConnectionLease pFindConnection(IConnectionDescription& description);
    ConnectionLease pFindConnectionById(int32_t id) const { return m_connections.pFindById(id); }
    // Finds it or makes it; it is not opened.
    ConnectionLease pGetConnection(IConnectionDescription& description);
    // Always makes a new one. The key starts from FormatConnectionKey.
    ConnectionLease pCreateConnection(TextView key, IConnectionDescription& description);
    // Opens a connection and keeps it open for the host. One that fails leaves the cache with its last lease.
    bool bConnect(IConnection& connection);
    void DisconnectById(int32_t id);
    void OnConnectionReleased(IConnection& connection) final { m_connections.EvictIfUnused(connection); }
    // Has the record sources on a connection let go of their results, if the connection asks for that.
    void CloseRecordsetsOfConnection(const IConnection& connection);
    // Has them also drop the rows that they keep in memory: before a rollback, and after a commit that
    // failed, those may hold writes that the database no longer has.
    void ForgetRowsOfConnection(const IConnection& connection);

    // File interfaces, and the contexts of the host.

    void RemoveFileInterface(const CFileInterface& file);
    // Takes it out of the cache when neither the host nor anyone but the caller holds it.
    void RemoveFileInterfaceIfUnused(const CFileInterface& file);
    Ref<CSharedInstanceRegistry> pFindContextRegistry(const IHostFileObject& context);
    Ref<CSharedInstanceRegistry> pFindOrCreateContextRegistry(const IHostFileObject& context);
    void DropRegistryIfEmpty(const CSharedInstanceRegistry& registry);

    // Loads the table's structure; null, with the error recorded, when it cannot. Expects the connection
    // open.
    Ref<CTableDescription> pDescribeTable(TextView table, IConnection& connection);

    // The host's positions.

    int32_t nGetInterfaceKind() final { return kKind; }
    int32_t nGetInterfaceRevision() final { return kRevision; }
    ISqlFunctions* pGetExtension(int32_t number) final;
    ISqlFunctions* pBorrowSqlFunctions() final;
    ISqlFunctions* pNewSqlFunctionsFor(IErrorContext* errors) final;
    IErrorContext* pNewErrorContext() final;
    IItemDescription* pNewItemDescription() final;
    IErrorContext* pGetErrorContext() final { return m_errors.Get(); }
    Flag bGetEmptyText(CTypedValue* text, uintptr_t) final;
    Flag bSetHostValues(uintptr_t first, uintptr_t second) final;
    Flag bSetHostValue(uintptr_t value) final;
    Flag bUnsupportedFileRequest(uintptr_t, uintptr_t, uintptr_t, const char16_t* fileName, uintptr_t,
                                 uintptr_t, uintptr_t) final;

    Flag bFormatConnectionKey(TextHolder* key, IConnectionDescription* description) final;
    Flag bOpenConnection(IConnectionDescription* description) final;
    Flag bCloseConnection(IConnectionDescription* description) final;
    Flag bBeginTransaction(IConnectionDescription* description, const char16_t* name) final;
    Flag bCommitTransaction(IConnectionDescription* description, const char16_t* name) final;
    Flag bRollbackTransaction(IConnectionDescription* description, const char16_t* name) final;
    Flag bLockTable(IConnectionDescription* description, const char16_t* table) final;
    Flag bUnlockTable(IConnectionDescription* description, const char16_t* table) final;
    Flag bDumpConnectionInfo(CTypedValue* report, IConnectionDescription* description, const char16_t* table,
                             uint32_t options) final;

    IFileInterface* pGetFileInterface(IConnectionDescription* description, ITableDescription* table) final;
    Flag bOpenFileDefault(IFileInterface** file, IHostFileObject* context, const char16_t* name,
                          IConnectionDescription* description, ISqlModule* query, uint32_t options) final;
    Flag bOpenFile(IFileInterface** file, IHostFileObject* context, const char16_t* name,
                   IConnectionDescription* description, ISqlModule* query, uint32_t options,
                   IKeyRequest* key) final;
    Flag bCloseFile(IHostFileObject* context, const char16_t* name,
                    IConnectionDescription* description) final;
    Flag bDropTable(IHostFileObject* context, IConnectionDescription* description, const char16_t* name,
                    ITableDescription* table) final;
    Flag bApplyToContextFiles(IHostFileObject* context, uintptr_t value) final;
    Flag bSetContextText(IHostFileObject* context, const char16_t* text) final;
    Flag bCloseContext(IHostFileObject* context) final;

    ITableDescription* pDescribeTableOn(const char16_t* table, IConnectionDescription* description) final;
    Flag bTableExistsOn(Flag* exists, const char16_t* table, IConnectionDescription* description) final;
    Flag bListTables(CTypedValue* list, IConnectionDescription* description, uint32_t options) final;
    Flag bListSchemas(CTypedValue* list, IConnectionDescription* description, uint32_t options) final;
    Flag bListRelationsOn(CTypedValue* list, const char16_t* name, ITableDescription* table,
                          IConnectionDescription* description, uint32_t options) final;
    Flag bListProviderTypes(IConnectionDescription* description, CTypedValue* list) override;
    Flag bListProviders(CTypedValue* list) override;

protected:
    // A connection of the access method, not yet open, named `key` and holding the description; for the
    // cache to keep. Under the module lock, as are the two below.
    virtual Ref<IConnection> pNewConnection(TextView key, IConnectionDescription& description) = 0;
    // Null when the access method has no SQL functions.
    virtual Ref<ISqlService> pNewSqlFunctions(CErrorContext& errors);

private:
    // Opens most of the host's positions: takes the lock, then forgets the error of the call before.
    class Entry {
    public:
        explicit Entry(CDriver& driver) { driver.m_errors->Reset(); }

    private:
        ModuleLock m_lock;
    };

    bool bReportNotSupported(Site site, TextView fileName = {});
    ConnectionLease pRequireConnection(IConnectionDescription& description, Site site);
    ConnectionLease pGetOpenConnection(IConnectionDescription& description);
    Ref<CFileInterface> pLookupFileInterface(TextView key, const IConnection& connection) const;
    Ref<CFileInterface> pGetTableFileInterface(ITableDescription& table, IConnection& connection);
    ISqlService* pAddSqlFunctions(CErrorContext& errors);
    void ClearCaches();

    const std::shared_ptr<CDriver*> m_link;
    CDriver* m_older = nullptr;  // the living drivers form a chain from gpDriver, newest first
    const Ref<CErrorContext> m_errors;
    CConnectionCache m_connections;
    CKeyedObjectMap<CFileInterface> m_tables;
    std::unordered_map<uint32_t, Ref<CSharedInstanceRegistry>> m_contexts;
    CSharedInstanceRegistry* m_lastContext = nullptr;  // cleared whenever a registry leaves
    ISqlService* m_sqlFunctions = nullptr;             // the driver's own, among
    std::vector<Ref<ISqlService>> m_allSqlFunctions;   // all that must be told of its end
    CWideString m_lentKey;                             // by bFormatConnectionKey
    CCaptions m_captions;
    bool m_sqlModuleChecked = false;
    std::array<uintptr_t, 3> m_hostValues = {};
};

}  // namespace ov
