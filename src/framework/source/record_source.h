// One table or query, opened for one data file of the host.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/containers/keyed_object_map.h"
#include "framework/description/table_description.h"
#include "framework/filter/record_filter.h"
#include "framework/ports/connection.h"
#include "framework/ports/cursor.h"
#include "framework/ports/layout_owner.h"
#include "framework/ports/saved_position.h"
#include "framework/ports/table_owner.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/services/connection_lease.h"
#include "framework/services/error_context.h"
#include "ov/record_options.h"

namespace ov {

class CAutoNumber;
class CQueryDescription;
class CSharedInstanceRegistry;
class IKeyRequest;
class ISqlModule;

struct KeyedRead {
    TextView keyName;
    Move move;
    RecordAccess access = RecordAccess::Unlocked;
    ReadOptions options;
};

// Which records a count covers: those after, before or equal to a record in the order of a key.
enum class CountKind { After, Before, Equal };

enum class TableAction { Create, Drop, Replace };

// The keys that get an index of their own when the table is created.
enum class IndexOption { UniqueKeys = 1, OtherKeys = 2 };
using IndexOptions = Flags<IndexOption>;

// Each key has its own cursor and so its own position; all of them deliver into one current record.
// Operations that take no error context record into the source's own. The caller holds the module lock.
class CRecordSource : public CRefObject, public ILayoutOwner {
public:
    // A source that will run a query starts without a description.
    CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors);
    ~CRecordSource() override;

    // What it is made of; all lent (record_source.cpp).
    CErrorContext* pGetErrorContext() const { return m_errors.Get(); }
    IConnection& Connection() const { return *m_connection; }
    CTableDescription* pGetTableDescription() const { return m_table.Get(); }
    CRecordLayout* pGetRecordLayout() const { return m_layout.Get(); }
    ITableOwner* pGetTableOwner() const { return m_owner.Get(); }
    CItemDescription* pFindKey(TextView name) const;
    CItemDescription* pGetIdentifyingKey() const;
    TextView pszGetIdentifyingKeyName() const;
    TextView pszGetTableName() const;
    TextView pszGetSqlTableName() const { return m_sqlTableName; }
    TextView pszGetFileName() const;
    TextView pszGetWorkingName() const { return m_workingName; }
    bool bIsOpen() const { return m_isOpen; }
    // The table description, or for a query a copy that the host may keep.
    CTableDescription* pGetHostDescription(CErrorContext* errors);
    Ref<IStatement> pCreateStatement() const;
    Ref<CRecordId> pCreateRecordId(CRecord& record) const final;
    // The kind of the error held, or else what the connection makes of the provider's code.
    ErrorKind eGetErrorCode() const;

    void SetNameSource(const CSharedInstanceRegistry* registry) { m_nameSource = registry; }
    uintptr_t nGetContextValue() const { return m_contextValue; }
    void SetContextValue(uintptr_t value) { m_contextValue = value; }

    // Record functions that a database has no counterpart for. Each reports so.
    bool bUnsupported15();
    bool bUnsupported16();
    bool bUnsupported23();
    bool bUnsupported25();
    bool bUnsupported37();

    // The table (record_source_table.cpp).
    bool bOpen();
    bool bOpenOrCreate();
    bool bCreateAndOpen(bool dropFirst);
    bool bDropTable();
    bool bDeleteAllRecords();
    void Close();
    // Its structure (record_source_structure.cpp).
    bool bHasDatabaseDescription() const { return static_cast<bool>(m_columns); }
    bool bDescribeFromCursor(ICursor& cursor);
    // A second layout of the same shape, for rows that must not pass through the current record.
    Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors);

    // The current record (record_source_record.cpp).
    Ref<CRecordImage> pGetCurrentImage() const;  // null unless open
    bool bSetCurrentImage(const CRecordImage& image);
    bool bGetRecordState(int64_t recordNumber, RowStatus& state);
    bool bGetItemValue(int32_t memoIndex, CTypedValue& value);
    bool bSetItemValue(int32_t memoIndex, const CTypedValue& value);
    bool bSetItemTextByIndex(int32_t memoIndex, TextView path);
    bool bSaveMemoToFile(int32_t memoIndex, TextView path);
    // Reads it from the database again; one that is gone is marked deleted.
    bool bRead(int64_t recordNumber, RecordAccess access);
    // Takes it for the record as stored: it becomes the saved record, and the pinned row is let go.
    bool bRefreshCurrent();
    // A cursor tells that it has filled the current record.
    bool bTakeDeliveredRecord(ICursor& cursor, Delivery delivery);
    PinnedRow PinRecord(const CRecord& record);
    // The current record as it was read or written, without the host's edits. Empty when there is none yet.
    CursorRow GetStoredRow();

    // Cursors (record_source_cursors.cpp).
    Ref<ICursor> pFindCursor(TextView keyName) const { return m_cursors.pFind(keyName); }
    // That of the identifying key when none is current.
    Ref<ICursor> pGetCurrentCursor();
    // The one without a key; it does not become current.
    Ref<ICursor> pGetDefaultCursor();
    // One that the source does not keep, and that no write is told to.
    Ref<ICursor> pCreateScratchCursor();
    void DropOwnerForCursor(const ICursor& cursor);
    void DropClientResult() { DropOwner(); }
    // For the end of a transaction: every cursor lets go of its result and stays on its record.
    void ReleaseAllCursorResults();
    // Likewise, and no rows are kept in memory: the next read of each cursor selects them again.
    void ForgetRowsInMemory();

    // Reading by key (record_source_read.cpp, record_source_select.cpp, record_source_reposition.cpp).
    bool bReadByKey(KeyedRead read);
    bool bChangeKey(TextView keyName, ReadOptions options);
    bool bGetFound(TextView keyName, bool& notFound);
    bool bGetCursorBounds(TextView keyName, bool& matches, bool& found);
    // Closes the cursor and writes its SELECT, without running it.
    bool bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order, bool withFilter,
                        int64_t requestedCount, CErrorContext* errors);
    // Moves from the record that the cursor stands on, whatever has become of its result. A count of 0 finds
    // that record itself again.
    bool bRepositionFromCache(ICursor& cursor, const Move& move, CErrorContext* errors);

    // Searches and filters (record_source_search.cpp). A search reads with the mode First or Last.
    bool bSeek(const KeyedRead& read, const CTypedValue& value, Match match);
    bool bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match);
    // Ends the search on a key, or without a name on the current one.
    void ResetCursor(const char16_t* keyName);
    bool bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition);
    bool bSetFilterFromItems(ISqlModule& condition, CWideString& keyName);
    void ActivateFilter(TextView keyName);
    void DeactivateFilter(TextView keyName);
    CRecordFilter* pGetCurrentFilter() const { return m_filter.Get(); }
    void SetCurrentFilter(CRecordFilter* filter) { m_filter = Ref<CRecordFilter>(filter); }
    bool bSetLockMode(LockMode mode);

    // Saved positions (record_source_positions.cpp).
    bool bSavePosition(int32_t& id, TextView keyName);
    bool bRestorePosition(int32_t id, CWideString& keyName, bool keep, RestoreOptions options);
    void FreePosition(int32_t id) { m_positions.erase(id); }
    bool bComparePositions(int32_t firstId, int32_t secondId, bool& same);

    // Counting (record_source_count.cpp). The filter applies with ReadOption::BrowsedSet.
    virtual bool bCountOnCurrentCursor(int64_t& count, CountOptions what, ReadOptions options);
    bool bGetPositionPerMille(int32_t& perMille, TextView keyName);
    bool bMoveToPerMille(TextView keyName, int32_t perMille, ReadOptions options);

    // Writes (record_source_write.cpp).
    bool bAdd(WriteOptions options, RecordAccess access);
    bool bModify(int64_t recordNumber, WriteOptions options, RecordAccess access);
    bool bDelete(int64_t recordNumber, RecordAccess access);
    CAutoNumber* pGetAutoNumber();
    bool bAssignNextAutoId();
    // After a refused write: the unique item whose value the table already holds, if one can be found.
    CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options);

    // Queries (record_source_query.cpp).
    bool bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options, IKeyRequest* key);
    // `cursor` stays null when the statement gives no rows.
    bool bOpenInternal(Ref<ICursor>& cursor, TextView sql);
    bool bIsQuerySource() const final { return m_query.isQuery; }
    bool bIsUnparsedQuery() const final {
        return m_query.isQuery && m_query.options.bHas(OpenOption::Unparsed);
    }
    // A parsed query with a row limit of its own.
    bool bIsExternalQuery() const;
    bool bIsMultiTableQuery() const;
    CQueryDescription* pGetQueryDescription() const final { return m_query.description.Get(); }
    OpenOptions GetQueryOptions() const { return m_query.options; }
    // The quoted name of the table that the item comes from; empty when it has none.
    CWideString QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const;

protected:
    using Site = SiteIn<SourceFile::RecordSource>;

    virtual Ref<ISavedPosition> pCreatePosition() = 0;
    virtual Ref<ITableOwner> pCreateTableOwner() = 0;
    virtual bool bCreateTable(TableAction action, CErrorContext* errors);
    // False too when the database will not say.
    virtual bool bIsTableMissing();
    virtual bool bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors);
    virtual bool bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors);
    virtual bool bDeleteRecord(RecordAccess access, CErrorContext* errors);
    virtual CWideString BuildIndexName(const CDataItem& key, CErrorContext* errors);

    // Reports into the source's own context, naming the file and, if there is one, the item.
    template <class... Args>
    bool bFail(ErrorId id, Site site, TextView itemName = {}, const Args&... args) const {
        return bReport({m_errors.Get(), m_connection.Get()}, id, site, OnItem{pszGetFileName(), itemName},
                       args...);
    }
    // Each reports when it answers false.
    bool bCheckNoRecordNumber(int64_t recordNumber) const;
    bool bCheckLayout() const;
    bool bCheckNoRefusedValue() const;
    bool bIsCurrentRecordDeleted() const;
    void ForgetTableCheck() { m_tableChecked = false; }

    // What a write is framed by (record_source_sync.cpp).
    // Before a modify or delete: makes the saved record the stored form of the current one.
    bool bLoadStoredRecord();
    // Then, for a write on the cursor's own result: puts the cursor on that record. The host's edits survive.
    bool bSyncCursorRecord(ICursor& cursor, CErrorContext* errors);
    // Before an add on the cursor's own result: has it share the table owner's rows, if there are any.
    bool bJoinTableOwner(ICursor& cursor, CErrorContext* errors);
    // After any write, and before bRefreshCurrent: brings the caches and all cursors in step.
    void SyncCachesAfterWrite(ChangeKind kind, const ICursor& writer, WriteOptions options,
                              CErrorContext* errors);
    // After an add that moves no cursor: the record becomes the pinned row.
    void PinAddedRecord();

private:
    struct Query {
        bool isQuery = false;
        OpenOptions options;
        Ref<CQueryDescription> description;
        CWideString keyName;          // the item that orders its first read
        bool keyCursorReady = false;  // the query has just run, and the next keyed read takes it as it is
        Ref<ICursor> preparedCursor;
    };

    void ReleaseAll();
    void RefreshWorkingName();
    bool bUnsupported(Site site);
    bool bFailRecoverably();

    bool bCheckDescription() const;
    bool bCheckTableInDatabase(bool& matches);
    bool bTableExistsAndMatches();
    bool bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors);
    bool bDeleteAllRows(CErrorContext* errors);
    Ref<CTableDescription> pCreateTableDescription() const;
    Ref<CTableDescription> pDescribeTable(CErrorContext* errors) const;
    bool bBuildRecordLayout(CErrorContext* errors);
    void BindColumns();
    void TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors);
    bool bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors);
    bool bRebuildRecords(CErrorContext* errors);

    CDataItem* pFindMemo(int32_t memoIndex) const;

    Ref<ICursor> pFindOrCreateCursor(TextView keyName);
    Ref<ICursor> pSelectCursor(TextView keyName, ReadOptions options = {});
    void RenameCursor(ICursor& cursor, TextView keyName);
    TextView pszGetQueryKeyName() const;
    bool bRefusesKeyRanges() const;
    bool bResumesOnlyInMemory(ReadOptions options) const;
    bool bSharesRows(ReadOptions options) const;
    void CreateOwner();
    void DropOwner();

    void AdoptQueryResult(KeyedRead& read);
    void TakeReadOptions(ICursor& cursor, const KeyedRead& read) const;
    bool bStartRead(ICursor& cursor, KeyedRead& read);
    bool bRunForKey(ICursor& cursor, const KeyedRead& read);
    bool bMustRunQuery(const ICursor& cursor, const KeyedRead& read) const;
    bool bStartOnSharedRows(ICursor& cursor, const KeyedRead& read, bool sameOrder, bool& runQuery);
    bool bContinueRead(ICursor& cursor, const KeyedRead& read);
    bool bResumeRead(ICursor& cursor, const KeyedRead& read);
    bool bReadOnCursor(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);
    bool bStepSearch(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);
    bool bExecuteSelect(ICursor& cursor, const KeyedRead& read, bool withFilter, CErrorContext* errors);
    bool bCheckFilterAllowed(const ICursor& cursor) const;
    bool bOwnerServes(const ICursor& cursor) const;
    bool bCanBorrowRows(const ICursor& cursor) const;
    void SetFetchWindow(IStatement& statement, TextView keyName, int64_t requestedCount) const;
    bool bKeyAllowsWindow(TextView keyName) const;

    bool bReposition(ICursor& cursor, const CursorRow& from, const Move& move, CErrorContext* errors);
    bool bSelectRowsAgain(ICursor& cursor);
    bool bRepositionInTableCache(ICursor& cursor, const CursorRow& from, Move move, CErrorContext* errors);
    bool bRepositionCursorByKey(ICursor& cursor, const CursorRow& from, const Move& move,
                                CErrorContext* errors);
    bool bSetRangeOnRecord(ICursor& cursor, CItemDescription& key, const CRecord& record,
                           CErrorContext* errors);
    CItemDescription* pGetOrderKey(const ICursor& cursor) const;
    bool bMayHaveTwins(const CRecord& record) const;

    bool bFindKeyForItems(ISqlModule& condition, CWideString& keyName);
    bool bHoldSameRecord(const ISavedPosition& first, const ISavedPosition& second) const;

    bool bCountRowsBefore(int64_t& count, ICursor& cursor);
    bool bCountRecords(int64_t& count, ICursor* cursor, ReadOptions options);
    bool bCountFromCache(int64_t& count, ICursor* cursor, ReadOptions options);
    bool bCountAround(int64_t& count, CountKind kind, CItemDescription& key, const CRecord& record,
                      CRecordFilter* filter, CErrorContext* errors);

    // Writes.
    bool bCheckItems(CErrorContext* errors);
    bool bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access, CErrorContext* errors);
    bool bDeleteRowByRow();
    bool bTableHasValueOf(CDataItem& item);
    // Statements without rows (record_source_statements.cpp).
    bool bExecuteStatement(ICursor& cursor, StatementKind kind, WriteOptions options, CErrorContext* errors);
    void ClassifyWriteFailure(StatementKind statement, WriteOptions options, CErrorContext& errors);
    bool bRetryWithLongTypes(ICursor& cursor, IStatement& refused, CErrorContext* errors);
    bool bRunDefinition(ICursor& cursor, TextView sql, CErrorContext* errors);
    bool bCreateIndexes(ICursor& cursor, IndexOptions options, CErrorContext* errors);
    // Queries.
    bool bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options);
    bool bCheckCodePage(TextView sql) const;
    bool bOpenParsedSelect(const IKeyRequest* key);
    bool bRunQueryStatement(bool& hasRows, IStatement& statement);
    bool bDescribeResult(bool& hasRows, ICursor& cursor);
    void AdoptCursor(ICursor& cursor);
    void ResolveItemQualifiers(const CTableDescription& table, CErrorContext* errors);

    // Declared in the order of their dependence, so that what is used longest goes last.
    const Ref<CErrorContext> m_errors;
    ConnectionLease m_connection;
    Ref<CTableDescription> m_table;
    Ref<CTableDescription> m_hostTable;  // a query's, as handed to the host
    Ref<CTableDescription> m_columns;    // the table as the database describes it
    CWideString m_sqlTableName;
    bool m_tableChecked = false;  // it exists and has every item
    bool m_isOpen = false;

    const CSharedInstanceRegistry* m_nameSource = nullptr;
    CWideString m_workingName;
    uintptr_t m_contextValue = 1;

    Ref<CRecordLayout> m_layout;
    const Ref<CSharedRecordCache> m_rowCache;
    // Where the stored form of the current record is when it is not the saved record: in a pinned row after
    // an add, or with the cursor that delivered only its values.
    PinnedRow m_pinnedRow;
    ICursor* m_unsavedReader = nullptr;
    int32_t m_largestRowSize = 0;

    Query m_query;
    Ref<CRecordFilter> m_filter;
    Ref<CAutoNumber> m_autoNumber;
    CKeyedObjectMap<ICursor> m_cursors;
    ICursor* m_currentCursor = nullptr;
    Ref<ITableOwner> m_owner;
    std::map<int32_t, Ref<ISavedPosition>> m_positions;
};

}  // namespace ov
