#pragma once

#include "oledb/ado/recordset_statement.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {

// A statement whose values are sent as ADO parameters, unless the provider needs them as literals. It lives
// among the connection's statements, where the cursor that it is given to finds it.
class COleDbSqlStatement final : public CRecordsetStatement {
public:
    explicit COleDbSqlStatement(COleDbConnection& connection)
        : CRecordsetStatement(connection),
          m_oleDbConnection(connection),
          m_living(connection.LivingStatements(), *this) {}

    TypeClasses nGetValueTypeClasses() const override;
    TextView GetTextToSend(TypeClasses literalClasses) override;
    std::unique_ptr<CAdoCommand> pBuildAdoParameters(TypeClasses literalClasses) override;

private:
    bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                            CErrorContext* errors) override;

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
    CLivingChain<COleDbSqlStatement>::Member m_living;
};

}  // namespace ov
