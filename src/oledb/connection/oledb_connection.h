#pragma once

#include "foundation/containers/living_chain.h"
#include "oledb/ado/ado_connection.h"
#include "ov/record_options.h"
#include "sql/connection/connection_base.h"

namespace ov {

class COleDbSqlStatement;

// A connection that reaches its database through ADO. Here the wrappers' exceptions end: each operation
// records its failure in the caller's error context.
class COleDbConnection final : public CConnectionBase {
public:
    COleDbConnection(TextView name, IConnectionDescription& description);

    // The OLE DB form of a connection that the framework hands back. Every connection that the driver makes
    // is one of these, and is found among those that live; any other throws. The objects that need the ADO
    // connection or the provider's quirks look here once, when they are made, and keep what they find for as
    // long as they hold the connection.
    static COleDbConnection& Of(const IConnection& connection);

    // The statements that live on the connection, among which a cursor finds the one that it was given.
    CLivingChain<COleDbSqlStatement>& LivingStatements() { return m_statements; }

    // It exists, and knows its provider, before the connection is opened.
    CAdoConnection& GetAdoConnection() const { return *m_ado; }
    const ProviderQuirks& GetQuirks() const { return m_ado->GetQuirks(); }
    bool bSortsLongColumns() const override { return GetQuirks().sortsLongColumns; }

    // Defined with the cursor's back end, which stands on the statements that stand on the connection.
    Ref<ICursor> pNewCursor(ICursorOwner& owner) override;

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
    // The module lock guards both chains.
    CLivingChain<COleDbSqlStatement> m_statements;
    CLivingChain<COleDbConnection>::Member m_living;  // last, so that it joins once the rest is made
};

// The lock type for the access of a key's cursor: a lock that the host asks for holds the row.
constexpr ado::LockType eLockTypeFor(RecordAccess access) {
    return access == RecordAccess::WriteLock || access == RecordAccess::ReadWriteLock
               ? ado::LockType::Pessimistic
               : ado::LockType::Optimistic;
}

}  // namespace ov
