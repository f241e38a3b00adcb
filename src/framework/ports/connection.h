// What the framework needs of a connection. Every operation is called under the module lock.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/ref.h"
#include "ov/text_view.h"

namespace ov {

class CConnectionBase;
class CDataItem;
class CDriver;
class CErrorContext;
class CItemValueBuffer;
class CRecordSource;
class CTableDescription;
class CTypedValue;
class CXError;
class ICursor;
class ICursorOwner;
class IConnectionDescription;
class IDriverPort;
class IItemDescription;
class IStatement;
class ITableDescription;

// How long a kind of text column can be, and the type that takes over beyond that.
struct TextTypeLimit {
    static constexpr int32_t kUnlimited = -1;

    TextView typeName;
    int32_t maxLength = kUnlimited;
    TextView longTypeName;
};

// The differences between databases that are asked through this port. Each connection takes them from its
// dialect.
struct DatabaseRules {
    bool emptyTextIsNull = false;        // the database stores an empty text or binary value as NULL
    bool nullsAreDuplicateKeys = false;  // a unique key takes NULL only once
    bool zeroDateIsNull = false;         // an 8-bit date of zeros stands for NULL
    bool numericDigitsOfColumn = false;  // a number's digits are those of its column, where the item has none
    bool expressionsRefuseNull = false;  // a query expression has no place for NULL rows in an order
    bool textEqualityIsPrefix = false;   // a text is sought as a prefix even where it must equal the value
    bool listsRelations = false;         // the server can list the tables that a table refers to
    bool badDateIsNull = false;          // a date column may hold any number, and one that is no date is NULL
    bool roundsCurrency = false;         // a currency column has a type of its own, and takes no decimal
};

// The driver makes it, and its cache holds it; a user holds it by a lease. An operation that takes an error
// context records there why it failed.
class IConnection : public CRefObject {
public:
    // A cache size that leaves the fetch window to the record source.
    static constexpr int64_t kAutomaticCacheSize = -2;

    // The key in the driver's cache, valid for the connection's life. It holds the password: never show it.
    virtual TextView pszGetName() const = 0;
    // Its number, unique in the module, by which the host's SQL functions name it.
    virtual int32_t nGetId() const = 0;
    // What the host described it by; lent, and held for the connection's life.
    virtual IConnectionDescription& GetDescription() const = 0;
    // The driver whose cache holds the connection; lent, and null once that driver has let go of it, which
    // it says by SetDriver.
    virtual IDriverPort* pGetDriver() const = 0;
    // This very connection as the SQL layer's class, which alone defines and uses it: the SQL functions run
    // on what the driver's cache gives them for the host's number. Lives as long as the connection.
    virtual CConnectionBase& SqlForm() = 0;
    // Set by the driver's cache: its driver when it takes the connection, null when it lets go of it.
    virtual void SetDriver(CDriver* driver) = 0;

    // What lives on the connection, made in the form of its access method and handed this connection, which
    // it holds for as long as it lives: nobody finds it again, or casts it back. Each is the caller's. None
    // needs the connection open, and none answers null unless it says so.
    virtual Ref<CTableDescription> pNewTableDescription() = 0;
    // `table` may be null, for a source that a query fills; the source keeps it.
    virtual Ref<CRecordSource> pNewRecordSource(CTableDescription* table, CErrorContext* errors) = 0;
    // A cursor that runs its statements on this connection, for the record source that asks through `owner`
    // and outlives it. Null where the connection runs none.
    virtual Ref<ICursor> pNewCursor(ICursorOwner& owner) = 0;
    // An empty statement, for the cursors of this connection's sources to write and run.
    virtual Ref<IStatement> pNewSqlStatement() = 0;
    // An item of a record layout on the connection; null for an item type that the access method cannot hold.
    virtual Ref<CDataItem> pNewDataItem(IItemDescription& description) = 0;
    // A buffer that has no type yet; the item or the value it is made for gives it one.
    virtual Ref<CItemValueBuffer> pNewValueBuffer() = 0;

    // The catalogue. Each answers false, with the error in `errors`, when the database could not be asked.
    // Expects the connection open.
    virtual bool bTableExists(bool& exists, TextView table, CErrorContext* errors) = 0;
    // The tables that the options (the host's table list bits) ask for, one a line, in the access method's
    // own way: what the driver's SQL functions answer for a connection of that method.
    virtual bool bListTables(CTypedValue& list, uint32_t options, CErrorContext* errors) = 0;
    // The relations of `table`, or of the table called `name` when `table` is null, as lines of text. Opens
    // the connection.
    virtual bool bListRelations(CTypedValue& list, TextView name, ITableDescription* table, uint32_t options,
                                CErrorContext* errors) = 0;

    // True at once when it is open and not lost. Opening teaches it its database's dialect.
    virtual bool bOpen(CErrorContext* errors) = 0;
    // Where the access method can, creates the database that cannot be opened, and opens it.
    virtual bool bOpenOrCreate(CErrorContext* errors) = 0;
    virtual bool bIsOpen() const = 0;
    // Whether the connection is lost for good: its provider threw, or its link to the database broke. It
    // stays with those who had it, and is never handed to anyone else.
    virtual bool bIsLost() const = 0;
    virtual bool bClose(CErrorContext* errors) = 0;
    // Set at construction; the driver clears it while the host wants the connection open.
    virtual void SetClosePending(bool pending) = 0;
    virtual bool bCanClose() const = 0;

    // A begin opens the connection, and inside a transaction an inner one; an empty name ends the innermost.
    virtual bool bBeginTransaction(TextView name, CErrorContext* errors) = 0;
    virtual bool bCommitTransaction(TextView name, CErrorContext* errors) = 0;
    virtual bool bRollbackTransaction(TextView name, CErrorContext* errors) = 0;
    // Whether open results must be closed after a commit and before a rollback.
    virtual bool bNeedsResyncAfterTransaction() const = 0;
    // Expects it open. `table` is one name, which the words of a lock mode may follow. A table lock ends with
    // its transaction: where it cannot be given up before, bUnlockTable answers false and records nothing.
    virtual bool bLockTable(TextView table, CErrorContext* errors) = 0;
    virtual bool bUnlockTable(TextView table, CErrorContext* errors) = 0;

    // The names are valid for the connection's life; the host's text for a catalog until the next call.
    virtual TextView pszGetDatabaseName() const = 0;
    virtual TextView pszGetInitialCatalog() const = 0;
    virtual TextView pszGetHostCatalogText(TextView catalog) const = 0;
    // The code page of the host's 8-bit text, and the one in which SQL text is kept.
    virtual int32_t nGetHostCodePage() const = 0;
    virtual int32_t nGetSqlCodePage() const = 0;
    // The fetch window in rows, or kAutomaticCacheSize.
    virtual int64_t nGetCacheSize() const = 0;
    // Whether a read that only goes forward does without the cursor's record cache.
    virtual bool bRestrictsRecordCache() const = 0;

    // Those of an unknown database until it has opened. A row of the dialect table: it lives as long as the
    // module, but the connection may answer another after it opens.
    virtual const DatabaseRules& GetRules() const = 0;
    // Whether a query can be wrapped as "SELECT ... FROM (query)".
    virtual bool bIsSubSelectKind() const = 0;
    // Whether NULL sorts before every value in ascending order. Where it does not, it sorts after them.
    virtual bool bSortsNullFirst() const = 0;
    // When false, a time column is compared as its digits, and a prefix of it is sought with LIKE.
    virtual bool bComparesTimeNatively() const = 0;
    // Whether the index of a composite key is named table_item.
    virtual bool bPrefixesIndexNames() const = 0;
    virtual int32_t nMaxSortColumns() const = 0;
    virtual TextTypeLimit GetVarcharLimit() const = 0;
    virtual TextTypeLimit GetNVarcharLimit() const = 0;
    virtual bool bAcceptsNativeType(int32_t nativeType) const = 0;
    // The name as it may stand in SQL text. Opens the connection, since the provider gives the
    // quotes; when that fails, recorded, the name is quoted as for any database.
    virtual CWideString QuoteIdentifier(TextView name, CErrorContext* errors) = 0;
    // Whether the text is a SELECT with a LIMIT or a TOP.
    virtual bool bSelectHasRowLimit(TextView sql) const = 0;

    // The error kind code of a provider's own error code; 0 is the general kind.
    virtual int32_t nTranslateNativeError(int32_t nativeCode) const = 0;
    // Adds what the connection was made with, passwords concealed, and the client and server it found.
    virtual void AddInfoToError(CXError& error) = 0;
    // The types that the database offers, one a line with their codes; empty where SQL alone cannot ask.
    virtual bool bListProviderTypes(CTypedValue& list, CErrorContext* errors) = 0;
    // A report of what the provider can do, where it can tell; elsewhere it fails, reported as not supported.
    virtual bool bDumpCapabilities(CTypedValue& report, TextView table, uint32_t options,
                                   CErrorContext* errors) = 0;
};

}  // namespace ov
