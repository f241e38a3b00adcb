// The root object, which piQueryInterface hands to the host.
#pragma once

#include <cstdint>

#include "ov/interface.h"

namespace ov {

class CTypedValue;
class IConnectionDescription;
class IErrorContext;
class IFileInterface;
class IHostFileObject;
class IItemDescription;
class ISqlModule;
class IKeyRequest;
class ISqlFunctions;
class ITableDescription;
struct TextHolder;

// What a list of tables holds. No bit at all lists nothing, except on Oracle: there it means UserTables.
enum class TableListOption : uint32_t {
    UserTables = 0x01,
    Views = 0x02,  // and synonyms
    SystemTables = 0x04,
    Procedures = 0x08,  // and functions; the OLE DB driver never lists them
    Sorted = 0x10,
    Extended = 0x20,  // each line goes on with two tabs, the owner, a tab and the type
};

// Any thread may call. After a failure, pGetErrorContext tells why. Descriptions that say the same share one
// connection; an operation on a connection that the host has not opened opens it for as long as it is needed.
class IDriver : public ICountedInterface {
public:
    static constexpr int32_t kKind = 18;
    static constexpr int32_t kRevision = 17;
    static constexpr int32_t kSqlFunctionsExtension = 1;

    // 7: the object behind the SQL functions, with a reference; null for any other number.
    virtual ISqlFunctions* pGetExtension(int32_t number) = 0;
    // 8, 9: these nest. The last close takes effect once no file or transaction uses the connection.
    virtual Flag bOpenConnection(IConnectionDescription* connection) = 0;
    virtual Flag bCloseConnection(IConnectionDescription* connection) = 0;
    virtual int32_t nReserved10(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    // 11: borrowed, and shared by all threads: most calls reset it.
    virtual IErrorContext* pGetErrorContext() = 0;
    // 12: gives a value to every open file of a context.
    virtual Flag bApplyToContextFiles(IHostFileObject* context, uintptr_t value) = 0;
    // 13: the entry object of a table, with a reference.
    virtual IFileInterface* pGetFileInterface(IConnectionDescription* connection,
                                              ITableDescription* table) = 0;
    // 14: one line for each table; the options are TableListOption bits.
    virtual Flag bListTables(CTypedValue* list, IConnectionDescription* connection, uint32_t options) = 0;
    // 15: reads a table's structure; the description has a reference, and is null on failure.
    virtual ITableDescription* pDescribeTableOn(const char16_t* table,
                                                IConnectionDescription* connection) = 0;
    // 16: bOpenFile without a key request.
    virtual Flag bOpenFileDefault(IFileInterface** file, IHostFileObject* context, const char16_t* name,
                                  IConnectionDescription* connection, ISqlModule* query,
                                  uint32_t options) = 0;
    // 17: closes every file of a context; answers 0 when the module does not know the context.
    virtual Flag bCloseContext(IHostFileObject* context) = 0;
    // 18 to 20: transactions nest, and are ended by name.
    virtual Flag bBeginTransaction(IConnectionDescription* connection, const char16_t* name) = 0;
    virtual Flag bCommitTransaction(IConnectionDescription* connection, const char16_t* name) = 0;
    virtual Flag bRollbackTransaction(IConnectionDescription* connection, const char16_t* name) = 0;
    virtual Flag bLockTable(IConnectionDescription* connection, const char16_t* table) = 0;    // 21
    virtual Flag bUnlockTable(IConnectionDescription* connection, const char16_t* table) = 0;  // 22
    // 23: the data types of the connection's provider.
    virtual Flag bListProviderTypes(IConnectionDescription* connection, CTypedValue* list) = 0;
    // 24: the settings of an open connection, and what its cursors can do on a table.
    virtual Flag bDumpConnectionInfo(CTypedValue* report, IConnectionDescription* connection,
                                     const char16_t* table, uint32_t options) = 0;
    // 25: one line for each installed provider: description, tab, name.
    virtual Flag bListProviders(CTypedValue* list) = 0;
    // 26: a missing table is a success with *exists 0.
    virtual Flag bTableExistsOn(Flag* exists, const char16_t* table, IConnectionDescription* connection) = 0;
    // 27: the foreign keys of a table; its description may be null.
    virtual Flag bListRelationsOn(CTypedValue* list, const char16_t* table, ITableDescription* description,
                                  IConnectionDescription* connection, uint32_t options) = 0;
    virtual Flag bGetEmptyText(CTypedValue* text, uintptr_t ignored) = 0;  // 28
    virtual int32_t nReserved29(uintptr_t, uintptr_t, uintptr_t) { return 1; }
    virtual Flag bSetHostValues(uintptr_t first, uintptr_t second) = 0;  // 30: kept, never read
    // 31: always fails as not supported.
    virtual Flag bUnsupportedFileRequest(uintptr_t, uintptr_t, uintptr_t, const char16_t* fileName, uintptr_t,
                                         uintptr_t, uintptr_t) = 0;
    // 32: the name that messages use for the files of a context.
    virtual Flag bSetContextText(IHostFileObject* context, const char16_t* text) = 0;
    // 33: runs a query under a name. When it gives rows, *file is their entry object, with a reference; when
    // it gives none, null. `file` and `key` may be null.
    virtual Flag bOpenFile(IFileInterface** file, IHostFileObject* context, const char16_t* name,
                           IConnectionDescription* connection, ISqlModule* query, uint32_t options,
                           IKeyRequest* key) = 0;
    // 34: closes what bOpenFile opened.
    virtual Flag bCloseFile(IHostFileObject* context, const char16_t* name,
                            IConnectionDescription* connection) = 0;
    virtual int32_t nReserved35(uintptr_t) { return 1; }
    virtual Flag bSetHostValue(uintptr_t value) = 0;  // 36: kept, never read
    // 37: needs the description; a name alone is refused as not supported.
    virtual Flag bDropTable(IHostFileObject* context, IConnectionDescription* connection,
                            const char16_t* table, ITableDescription* description) = 0;
    // 38: the schemas and, when TableListOption bits ask for them, the tables of each.
    virtual Flag bListSchemas(CTypedValue* list, IConnectionDescription* connection, uint32_t options) = 0;
    virtual void* pDestroy(uint32_t flags) = 0;  // 39: bit 0 also frees; use Release instead
    virtual int32_t nReserved40(uintptr_t, uintptr_t) { return 1; }

    // 41: the text by which connections are told apart, password included. It is the module's, and lasts
    // until the next such call.
    virtual Flag bFormatConnectionKey(TextHolder* key, IConnectionDescription* connection) = 0;
    virtual ISqlFunctions* pBorrowSqlFunctions() = 0;  // 42: what 7 gives, without a reference
    virtual uintptr_t nInternal43(uintptr_t, uintptr_t) { return 0; }
    virtual int32_t nReserved44(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal45(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal46(uintptr_t) { return 0; }
    virtual uintptr_t nInternal47() { return 0; }
    virtual uintptr_t nInternal48(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal49(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal50(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal51(uintptr_t) { return 0; }
    // 52: an empty context for the calls that take one. It is the caller's, to end by its position 17.
    virtual IErrorContext* pNewErrorContext() = 0;
    virtual uintptr_t nInternal53() { return 0; }
    virtual uintptr_t nInternal54(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal55(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    // 56: no file of this module has a use for the notice.
    virtual void NotifyConnectionSources(IConnectionDescription*, uintptr_t) {}
    virtual IItemDescription* pNewItemDescription() = 0;  // 57: an empty one, with a reference
    virtual void Reserved58(uintptr_t, uintptr_t) {}
    virtual uintptr_t nInternal59(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal60(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    // 61: a further object like that of 7, with a reference, which records its errors in the given context.
    virtual ISqlFunctions* pNewSqlFunctionsFor(IErrorContext* errors) = 0;
    virtual uintptr_t nInternal62(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal63(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal64(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal65(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual void Reserved66() {}

protected:
    ~IDriver() = default;
};

}  // namespace ov
