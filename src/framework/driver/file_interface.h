// The entry object of one table on one connection. It holds no state of any file: each call names the host's
// file, which is resolved to its record source through the registry of its context.
#pragma once

#include "framework/driver/driver.h"
#include "framework/services/host_counted.h"
#include "ov/file_interface.h"
#include "ov/table_description.h"

namespace ov {

// Every position holds the module lock from start to end. Its own errors go to the driver's error context,
// those of a record source to the error context of the file's context.
class CFileInterface final : public CHostCounted<CFileInterface, IFileInterface>, public CRefObject {
public:
    // An interface made for a query has no description until the query has run.
    CFileInterface(CDriver& driver, TextView cacheKey, ITableDescription* table, IConnection& connection);
    ~CFileInterface() override;

    const CWideString& CacheKey() const { return m_cacheKey; }
    IConnection& Connection() const { return *m_connection; }

    // What the host's count positions do here, under the lock (framework/services/host_counted.h). Its
    // failures go to the driver's context; its last release, or its deleting position, takes it out of the
    // driver's cache.
    CErrorContext* pErrorsAtEdge() const { return m_errors.Get(); }
    int32_t nGiveBackHostReference();
    void* pEndForHost(uint32_t flags);

    int32_t nGetInterfaceKind() override { return kKind; }
    int32_t nGetInterfaceRevision() override { return kRevision; }
    IErrorContext* pGetErrorContext(File* file) override;
    Flag nGetOpenState(File* file) override;
    ITableDescription* pGetTableDescription() override;
    Flag bQuery34(File* file, int32_t* answer, uintptr_t) override;
    Flag Unsupported11(File* file, uintptr_t) override;
    Flag bAttach(File* file, uintptr_t, uintptr_t) override;
    Flag bOpenOrCreate(File* file, uintptr_t, uintptr_t) override;
    Flag bCreate(File* file, uintptr_t) override;
    Flag bOpen(File* file, uintptr_t, uintptr_t) override;
    Flag bSetContextValue(File* context, uintptr_t value) override;
    Flag bClose(File* file) override;
    Flag bAdd(File* file, uint32_t options, RecordAccess access) override;
    Flag bModifyForward(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) override;
    Flag bCall15(File* file, uintptr_t, uintptr_t, uintptr_t) override;
    Flag bDelete(File* file, int64_t recordNumber, RecordAccess access) override;
    Flag bModify(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) override;
    Flag bSeek(File* file, const char16_t* key, const CTypedValue* value, Flag exact, Flag save,
               RecordAccess access, uintptr_t extra, Flag forward, uint32_t options) override;
    Flag bCall16(File* file) override;
    Flag bRead(File* file, int64_t recordNumber, RecordAccess access, uintptr_t extra) override;
    Flag bReadByKey(File* file, const char16_t* key, ReadMode mode, Flag save, RecordAccess access,
                    uintptr_t extra, uint32_t options) override;
    Flag bReadOnKeyCursor(File* file, const char16_t* key, ReadMode mode, int64_t count, Flag save,
                          RecordAccess access, uintptr_t extra, uint32_t options) override;
    Flag bCall23(File* file, uintptr_t, uintptr_t) override;
    Flag bCall24(File* file) override;
    Flag bCall25(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override;
    Flag bCall26(File* file, uintptr_t, uintptr_t) override;
    Flag bGetFound(File* file, const char16_t* key, Flag* notFound) override;
    Flag bGetCursorBounds(File* file, const char16_t* key, Flag* matches, Flag* found) override;
    Flag bSetLockMode(File* file, LockMode mode) override;
    int64_t nGetValue35(File* file) override;
    Flag bGetRecordState(File* file, int64_t recordNumber, int32_t* state) override;
    Flag bSetFilter(File* file, const char16_t* key, const CTypedValue* lower, Flag lowerInclusive,
                    const CTypedValue* upper, Flag upperInclusive, ISqlModule* condition) override;
    Flag bSetFilterFromItems(File* file, ISqlModule* condition, TextHolder* key) override;
    Flag bActivateFilter(File* file, const char16_t* key, uintptr_t) override;
    Flag bDeactivateFilter(File* file, const char16_t* key, uintptr_t) override;
    Flag bRestorePosition(File* file, int32_t position, char16_t* key, Flag keep, uint32_t options) override;
    Flag bFreePosition(File* file, int32_t position) override;
    Flag bSavePosition(File* file, const char16_t* key, int32_t* position, uintptr_t) override;
    Flag bQuery31(File* file, int32_t* answer) override;
    Flag bCountOnCurrentCursor(File* file, int64_t* count, uint32_t countOptions,
                               uint32_t readOptions) override;
    Flag bGetPositionPerMille(File* file, const char16_t* key, int32_t* perMille, uintptr_t,
                              uintptr_t) override;
    Flag bMoveToPerMille(File* file, const char16_t* key, int32_t perMille, uintptr_t,
                         uint32_t options) override;
    Flag bGetItemValue(File* file, int32_t memoIndex, CTypedValue* value) override;
    Flag bSetItemValue(File* file, int32_t memoIndex, const CTypedValue* value) override;
    Flag bGetCurrentRecord(File* file, IRecordImage** image) override;
    Flag bSetCurrentRecord(File* file, IRecordImage* image) override;
    Flag bSetItemTextByIndex(File* file, int32_t memoIndex, const char16_t* path) override;
    Flag bSaveMemoToFile(File* file, int32_t memoIndex, const char16_t* path) override;
    Flag bResetCursor(File* file, const char16_t* key) override;
    Flag bChangeKey(File* file, const char16_t* key, uint32_t options) override;
    Flag bCall37(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override;
    Flag Unsupported57(File* file) override;
    Flag Unsupported58(File* file) override;
    Flag Unsupported59(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override;
    Flag bDropClientResult(File* file) override;
    Flag bComparePositions(File* file, int32_t first, int32_t second, Flag* same) override;
    Flag bDeleteAllRecords(File* file) override;
    Flag bDropTable(File* file) override;
    Flag bExecute(Flag* hasRows, File* file, const char16_t* name, ISqlModule* query, uint32_t options,
                  IKeyRequest* key) override;

private:
    using Here = SiteIn<SourceFile::FileInterface>;
    enum class WhenNotOpen { Fail, Succeed };
    enum class Database { MustExist, MayBeCreated };

    struct OpenedSource {
        Ref<CRecordSource> source;
        bool created = false;
    };

    // The source that a forwarding entry found for its file. The host asks its questions about a read (was a
    // record found, which is the current image) right after it, and the entry that comes next of all, on
    // any thread, may take the source from here rather than look it up again. Any other entry in between
    // takes the module lock too, which makes this stale; and no forwarded operation lets a source go.
    struct Resolved {
        const File* file = nullptr;
        uint32_t contextId = 0;
        uint32_t fileId = 0;
        CRecordSource* source = nullptr;
        uint64_t lockTakes = 0;  // ModuleLock::nTakes() at the end of that entry
    };

    CDriver* pGetDriver() const { return *m_driver; }  // null once the host has released it
    TextView pszGetFileName() const;
    Ref<CSharedInstanceRegistry> pFindRegistry(const File& file) const;
    Ref<CRecordSource> pResolveSource(const File& file) const;
    // In line, as every forwarding entry asks it first.
    CRecordSource* pResolvedJustBefore(const Resolved& wanted) const {
        const Resolved& last = m_lastResolved;
        if (last.lockTakes + 1 != ModuleLock::nTakes() || last.file != wanted.file ||
            last.contextId != wanted.contextId || last.fileId != wanted.fileId)
            return nullptr;
        return last.source;
    }
    OpenedSource OpenSource(const File& file);
    void ReleaseSource(const File& file);
    bool bOpenConnection(const File& file, Database database);
    bool bCheckSqlModule(ISqlModule* object);

    template <class Operation>
    Flag bForward(File* file, Operation operation, WhenNotOpen whenNotOpen = WhenNotOpen::Fail);
    Flag bOpenTable(const File& file, Database database, bool (*open)(CRecordSource&));

    bool bReportNotOpen(Site site, IConnection* facts = nullptr);
    bool bReportNotSupported(const File& file, Site site);
    void CopyErrorToHostContext(const File& file);

    const CDriver::Link m_driver;
    const Ref<CErrorContext> m_errors;
    const ConnectionLease m_connection;
    const CWideString m_cacheKey;
    Ref<ITableDescription> m_table;
    CWideString m_chosenKey;  // lent to the host by bSetFilterFromItems
    Resolved m_lastResolved;
};

}  // namespace ov
