#pragma once

#include <memory>

#include "sql/statement/sql_statement.h"

namespace ov {

class CAdoCommand;

// What a recordset needs of the statement that it opens: the text to send, or a command that binds its values
// as ADO parameters. The access method's statements are of this kind.
class CRecordsetStatement : public CSqlStatement {
public:
    CRecordsetStatement* pGetRecordsetForm() final { return this; }

    // A statement whose rows are only read forward takes any cursor, without negotiation.
    void SetForwardOnly(bool forwardOnly) { m_forwardOnly = forwardOnly; }
    bool bIsForwardOnly() const { return m_forwardOnly; }

    virtual TypeClasses nGetValueTypeClasses() const = 0;

    // Both throw a module error when a value cannot be written or bound.
    virtual TextView GetTextToSend(TypeClasses literalClasses) = 0;
    virtual std::unique_ptr<CAdoCommand> pBuildAdoParameters(TypeClasses literalClasses) = 0;

protected:
    explicit CRecordsetStatement(CConnectionBase& connection) : CSqlStatement(connection) {}

private:
    bool m_forwardOnly = false;
};

}  // namespace ov
