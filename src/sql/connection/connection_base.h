// A connection, as far as it does not depend on how the database is reached: its settings, its
// transactions and its SQL dialect. It is used under the module lock.
#pragma once

#include <memory>

#include "framework/ports/connection.h"
#include "ov/host_objects.h"
#include "ov/item_type.h"
#include "ov/ref.h"
#include "sql/connection/connection_settings.h"
#include "sql/connection/identifiers.h"
#include "sql/connection/passwords.h"
#include "sql/connection/sql_scanner.h"

namespace ov {

class CDataItem;
class CItemValueBuffer;
class CSqlResult;
class CSqlText;
class CSqlTypeNameMap;
class CTransactionNode;
class IItemDescription;
struct Dialect;
enum class Caption;

// How the provider spells the wildcards of LIKE, and what it puts around one to take it literally.
struct LikeLiterals {
    CWideString percent;
    CWideString underscore;
    CWideString percentPrefix;
    CWideString percentSuffix;
    CWideString underscorePrefix;
    CWideString underscoreSuffix;
};

struct ServerVersion {
    int32_t majorNumber = -1;  // unknown, which every dialect takes for an old version
    int32_t minorNumber = 0;
    int32_t buildNumber = 0;
};

// What a value is written for.
struct LiteralTypes {
    ItemType target = ItemType::None;  // the column's type; None writes the value as it is
    ItemType own = ItemType::None;     // the item type that the value comes from
};

enum class DateForm { Plain, Escaped };  // '2024-01-31' or {d '2024-01-31'}

// Some databases want to be told, by N'...', that a text is not in their own code page.
enum class TextOrigin { Unicode, CodePage };

// A lenient conversion leaves a number alone where the database would compare it just as well.
enum class Conversion { Strict, Lenient };

class CConnectionBase : public IConnection {
public:
    ~CConnectionBase() override;

    CConnectionBase& SqlForm() final { return *this; }
    TextView pszGetName() const final { return m_name; }
    int32_t nGetId() const final { return m_id; }
    IConnectionDescription& GetDescription() const final { return *m_description; }
    IDriverPort* pGetDriver() const final;
    void SetDriver(CDriver* driver) final { m_driver = driver; }

    bool bOpenOrCreate(CErrorContext* errors) override { return bOpen(errors); }
    bool bIsLost() const override { return false; }
    void SetClosePending(bool pending) final { m_closePending = pending; }
    // A close waits for the end of the transaction, which on a lost connection never comes.
    bool bCanClose() const final { return m_closePending && (!bInTransaction() || bIsLost()); }

    // What the host said.
    const ConnectionSettings& GetSettings() const { return m_settings; }
    TextView pszGetUserName() const { return m_description->pszGetUserName(); }
    TextView pszGetPassword() const { return m_description->pszGetPassword(); }
    TextView pszGetDataSource() const { return m_description->pszGetDataSource(); }
    TextView pszGetProvider() const { return m_description->pszGetProvider(); }
    TextView pszGetDatabaseName() const final { return m_description->pszGetDatabaseName(); }
    TextView pszGetExtendedInfo() const { return m_settings.extendedInfo; }
    TextView pszGetRecordLockSetting() const { return m_settings.recordLock; }
    // Every password in what the host said: for the texts that the connection shows.
    CConnectionPasswords GetPasswords() const;
    TextView pszGetInitialCatalog() const final;
    TextView pszGetHostCatalogText(TextView catalog) const final;
    AccessMode nGetAccessMode() const { return m_description->nGetAccessMode(); }
    uint32_t nGetOptionFlags() const { return m_description->nGetOptionFlags(); }
    int32_t nGetHostCodePage() const final { return m_hostCodePage; }
    int32_t nGetSqlCodePage() const final { return m_sqlCodePage; }
    int64_t nGetCacheSize() const final { return m_settings.cacheSize; }
    bool bRestrictsRecordCache() const override { return false; }

    // Transactions. A begin inside a transaction opens an inner one; an empty name ends the innermost.
    bool bBeginTransaction(TextView name, CErrorContext* errors) final;
    bool bCommitTransaction(TextView name, CErrorContext* errors) final;
    bool bRollbackTransaction(TextView name, CErrorContext* errors) final;
    bool bInTransaction() const;
    bool bNeedsResyncAfterTransaction() const override { return false; }
    // One level of transaction on the database itself, for the chain to call.
    virtual bool bSqlBegin(CErrorContext* errors) { return bExecuteSql(u"BEGIN", errors); }
    virtual bool bSqlCommit(CErrorContext* errors) { return bExecuteSql(u"COMMIT", errors); }
    virtual bool bSqlRollback(CErrorContext* errors) { return bExecuteSql(u"ROLLBACK", errors); }

    // Running SQL.
    virtual bool bExecuteSql(TextView sql, CErrorContext* errors);
    bool bExecuteAndReadValue(CTypedValue& value, int32_t column, TextView sql, CErrorContext* errors);
    // `table` is one identifier, which the words of a lock mode may follow.
    bool bLockTable(TextView table, CErrorContext* errors) override;
    // A table lock ends with its transaction and cannot be given up before.
    bool bUnlockTable(TextView /*table*/, CErrorContext* /*errors*/) override { return false; }
    bool bLockForUpdate(TextView query, CErrorContext* errors);
    // A statement of the access method on this connection, not yet executed.
    virtual Ref<CSqlResult> pNewResult() = 0;

    // The dialect.
    const Dialect& GetDialect() const;
    const DatabaseRules& GetRules() const final;
    const ServerVersion& GetServerVersion() const { return m_serverVersion; }
    const LikeLiterals& GetLikeLiterals() const { return m_likeLiterals; }
    IdentifierQuotes GetQuotes() const { return {m_quotePrefix, m_quoteSuffix}; }
    SqlLexicon GetLexicon() const;
    CWideString QuoteIdentifier(TextView name, CErrorContext* errors) final;
    bool bSelectHasRowLimit(TextView sql) const final;
    bool bIsSubSelectKind() const final;
    bool bSortsNullFirst() const override;
    bool bComparesTimeNatively() const override { return false; }
    bool bPrefixesIndexNames() const override { return false; }
    bool bAcceptsNativeType(int32_t /*nativeType*/) const override { return true; }
    int32_t nMaxSortColumns() const override;
    // Whether memo columns may stand in an ORDER BY.
    virtual bool bSortsLongColumns() const { return false; }
    virtual bool bOrdersByPosition() const { return true; }
    // Whether the record-lock setting may follow a table's name on this server.
    bool bTakesRecordLockTag() const;
    // False for a column that the database computes on each read and does not store.
    bool bCheckSourceForKind(const IItemDescription& item) const;

    // Column types. False, with no error, for an item type that the database has no type for.
    bool bFormatColumnType(const IItemDescription& item, CWideString& name);
    TextTypeLimit GetVarcharLimit() const final;
    TextTypeLimit GetNVarcharLimit() const final;
    virtual bool bNativeTypeName(CWideString& /*name*/, int32_t /*nativeType*/) const { return false; }

    // Literals. Each writer replaces what `out` holds, and leaves nothing usable when it fails.
    CSqlText NewSqlText() const;
    bool bWriteLiteral(CSqlText& out, const CTypedValue& value, LiteralTypes types, CErrorContext* errors);
    void WriteTextLiteral(CSqlText& out, TextView text, TextOrigin origin = TextOrigin::Unicode) const;
    bool bConvertValueToItemType(CTypedValue& value, LiteralTypes types, Conversion conversion,
                                 CErrorContext* errors);
    virtual bool bWriteDateLiteral(CSqlText& out, const CTypedValue& value, ItemType target,
                                   CErrorContext* errors);
    bool bWriteDateTimeLiteral(CSqlText& out, const CTypedValue& value, DateForm form, ItemType target,
                               CErrorContext* errors);
    // An expression that gives a date, time or date-time column as the digits that the host keeps.
    // Any other column stays as it is.
    CWideString DigitTextExpression(TextView column, const IItemDescription& item) const;

    // Errors.
    int32_t nTranslateNativeError(int32_t /*nativeCode*/) const override { return 0; }
    CWideString GetCaption(Caption caption) const;
    void AddInfoToError(CXError& error) override;
    // SQL itself has no way to ask for them: the list is empty.
    bool bListProviderTypes(CTypedValue& list, CErrorContext* errors) override;
    bool bDumpCapabilities(CTypedValue& report, TextView table, uint32_t options,
                           CErrorContext* errors) override;

protected:
    // `sqlCodePage` is the one in which the provider takes SQL text.
    CConnectionBase(TextView name, IConnectionDescription& description, int32_t sqlCodePage);

    // Called once, before the first column type is asked for, to replace the default names.
    virtual void FillTypeNames(CSqlTypeNameMap& names) = 0;
    // Called after each successful commit or rollback.
    virtual void OnTransactionEnd() {}

    // What the derived connection learns by opening.
    void SetDialect(const Dialect& dialect);
    void SetQuoteChars(TextView prefix, TextView suffix);
    void SetLikeLiterals(const LikeLiterals& literals) { m_likeLiterals = literals; }
    void SetBinaryLiteralAffixes(TextView prefix, TextView suffix);
    // The version is the text's first three dotted numbers.
    void SetServerInfo(TextView text);
    void SetClientInfo(TextView text, TextView nativeLibrary);

private:
    bool bWriteValue(CSqlText& out, const CTypedValue& value, ItemType target, CErrorContext* errors);
    bool bWriteBytesLiteral(CSqlText& out, ByteView bytes, ItemType target, CErrorContext* errors);
    bool bWriteNumberLiteral(CSqlText& out, const CTypedValue& value, CErrorContext* errors);
    void WriteBinaryLiteral(CSqlText& out, ByteView bytes) const;
    bool bChangeType(CTypedValue& value, ValueType type, uint32_t site, CErrorContext* errors);
    bool bEndTransaction(bool ended);

    const int32_t m_id;
    const CWideString m_name;
    const Ref<IConnectionDescription> m_description;
    const ConnectionSettings m_settings;
    const int32_t m_hostCodePage;
    const int32_t m_sqlCodePage;
    CDriver* m_driver = nullptr;
    bool m_closePending = true;
    mutable CWideString m_initialCatalog;  // worked out on first use
    mutable CWideString m_catalogArgument;
    std::unique_ptr<CTransactionNode> m_transactions;  // made by the first begin
    std::unique_ptr<CSqlTypeNameMap> m_typeNames;      // made on first use

    const Dialect* m_dialect;  // that of an unknown database until the connection learns its own
    CWideString m_quotePrefix;
    CWideString m_quoteSuffix;
    CWideString m_binaryPrefix;
    CWideString m_binarySuffix;
    LikeLiterals m_likeLiterals;
    CWideString m_serverInfo;
    ServerVersion m_serverVersion;
    CWideString m_clientInfo;
    CWideString m_nativeLibrary;
};

}  // namespace ov
