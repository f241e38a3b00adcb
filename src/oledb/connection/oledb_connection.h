#pragma once

#include "oledb/ado/ado_connection.h"
#include "ov/record_options.h"
#include "sql/connection/connection_base.h"

namespace ov {

// A connection that reaches its database through ADO. Here the wrappers' exceptions end: each operation
// records its failure in the caller's error context.
class COleDbConnection final : public CConnectionBase {
public:
    COleDbConnection(TextView name, IConnectionDescription& description);

    // It exists, and knows its provider, before the connection is opened.
    CAdoConnection& GetAdoConnection() const { return *m_ado; }
    const ProviderQuirks& GetQuirks() const { return m_ado->GetQuirks(); }
    bool bSortsLongColumns() const override { return GetQuirks().sortsLongColumns; }

    // What lives on the connection, each handed this one. The classes of the table description, the record
    // source, the item and the executed statement, and the lists that the catalogue answers with, stand
    // above this folder: those are written with the driver, which knows them all.
    Ref<CTableDescription> pNewTableDescription() override;
    Ref<CRecordSource> pNewRecordSource(CTableDescription* table, CErrorContext* errors) override;
    // Defined with the cursor's back end, which stands on the statements that stand on the connection.
    Ref<ICursor> pNewCursor(ICursorOwner& owner) override;
    Ref<IStatement> pNewSqlStatement() override;
    Ref<CDataItem> pNewDataItem(IItemDescription& description) override;
    Ref<CSqlResult> pNewResult() override;
    Ref<CItemValueBuffer> pNewValueBuffer() override;
    bool bTableExists(bool& exists, TextView table, CErrorContext* errors) override;
    bool bListTables(CTypedValue& list, uint32_t options, CErrorContext* errors) override;
    bool bListRelations(CTypedValue& list, TextView name, ITableDescription* table, uint32_t options,
                        CErrorContext* errors) override;

    bool bOpen(CErrorContext* errors) override;
    // The error of the failed open stays in the context when the database could be created.
    bool bOpenOrCreate(CErrorContext* errors) override;
    // A catalog may have connected ADO by itself, which does not give this object its dialect.
    bool bIsOpen() const override { return m_dialectKnown && m_ado->bIsOpen(); }
    bool bIsLost() const override { return m_ado->bIsLost(); }
    bool bClose(CErrorContext* errors) override;

    bool bSqlBegin(CErrorContext* errors) override;
    bool bSqlCommit(CErrorContext* errors) override;
    bool bSqlRollback(CErrorContext* errors) override;
    bool bNeedsResyncAfterTransaction() const override { return true; }

    int32_t nMaxSortColumns() const override;
    bool bNativeTypeName(CWideString& name, int32_t nativeType) const override;
    bool bWriteDateLiteral(CSqlText& out, const CTypedValue& value, ItemType target,
                           CErrorContext* errors) override;

    bool bListProviderTypes(CTypedValue& list, CErrorContext* errors) override;
    void AddInfoToError(CXError& error) override;
    // Reads the table, or the first of the database, so that the report can tell what its cursors can do.
    bool bDumpCapabilities(CTypedValue& report, TextView table, uint32_t options,
                           CErrorContext* errors) override;

private:
    void FillTypeNames(CSqlTypeNameMap& names) override;
    ConnectionParameters GetParameters() const;
    void LearnDialect();
    bool bFindFirstTable(CWideString& name, CErrorContext* errors);
    bool bProbeCursors(TextView table, ado::LockType lock, CErrorContext* errors);

    const Ref<CAdoConnection> m_ado;
    bool m_dialectKnown = false;
};

// The lock type for the access of a key's cursor: a lock that the host asks for holds the row.
constexpr ado::LockType eLockTypeFor(RecordAccess access) {
    return access == RecordAccess::WriteLock || access == RecordAccess::ReadWriteLock
               ? ado::LockType::Pessimistic
               : ado::LockType::Optimistic;
}

}  // namespace ov
