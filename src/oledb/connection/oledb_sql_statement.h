#pragma once

#include "oledb/ado/recordset_statement.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {

// A statement whose values are sent as ADO parameters, unless the provider needs them as literals.
class COleDbSqlStatement final : public CRecordsetStatement {
public:
    explicit COleDbSqlStatement(COleDbConnection& connection)
        : CRecordsetStatement(connection), m_oleDbConnection(connection) {}

    TypeClasses nGetValueTypeClasses() const override;
    TextView GetTextToSend(TypeClasses literalClasses) override;
    std::unique_ptr<CAdoCommand> pBuildAdoParameters(TypeClasses literalClasses) override;

private:
    bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                            CErrorContext* errors) override;

    COleDbConnection& m_oleDbConnection;  // the base's, held by its lease
};

}  // namespace ov
