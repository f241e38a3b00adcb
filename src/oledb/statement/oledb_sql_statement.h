#pragma once

#include <memory>

#include "oledb/connection/oledb_connection.h"
#include "sql/statement/sql_statement.h"

namespace ov {

class CAdoCommand;

// A statement whose values are sent as ADO parameters, unless the provider needs them as literals.
class COleDbSqlStatement final : public CSqlStatement {
public:
    explicit COleDbSqlStatement(COleDbConnection& connection)
        : CSqlStatement(connection), m_oleDbConnection(connection) {}

    // A statement whose rows are only read forward takes any cursor, without negotiation.
    void SetForwardOnly(bool forwardOnly) { m_forwardOnly = forwardOnly; }
    bool bIsForwardOnly() const { return m_forwardOnly; }

    TypeClasses nGetValueTypeClasses() const;

    // Both throw a module error when a value cannot be written or bound.
    TextView GetTextToSend(TypeClasses literalClasses);
    std::unique_ptr<CAdoCommand> pBuildAdoParameters(TypeClasses literalClasses);

private:
    bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                            CErrorContext* errors) override;

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
    bool m_forwardOnly = false;
};

}  // namespace ov
