#pragma once

#include "oledb/ado/recordset_statement.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {

// A statement whose values are sent as ADO parameters, unless the provider needs them as literals.
class COleDbSqlStatement final : public CRecordsetStatement {
public:
    explicit COleDbSqlStatement(COleDbConnection& connection) : CRecordsetStatement(connection) {}

    // Every statement that the driver makes is one of these.
    static COleDbSqlStatement& From(IStatement& statement) {
        return static_cast<COleDbSqlStatement&>(statement);
    }

    TypeClasses nGetValueTypeClasses() const override;
    TextView GetTextToSend(TypeClasses literalClasses) override;
    std::unique_ptr<CAdoCommand> pBuildAdoParameters(TypeClasses literalClasses) override;

private:
    bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                            CErrorContext* errors) override;
};

}  // namespace ov
