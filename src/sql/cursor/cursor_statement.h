// The statement attached to a cursor: the one that its back end runs, and that its writers write into.
#pragma once

#include "ov/ref.h"
#include "sql/cursor/cursor_part.h"
#include "sql/statement/sql_statement.h"

namespace ov {

class IStatement;

// Part of its cursor. It holds the statement from its attaching until the next is attached or it is let go.
class CCursorStatement final : public CCursorPart {
public:
    using CCursorPart::CCursorPart;

    // The statement is one of the connection's, which the cursor runs on.
    CSqlStatement& Attach(IStatement& statement) {
        m_statement = Ref<CSqlStatement>(&statement.SqlForm());
        return *m_statement;
    }
    void Forget() { m_statement.Reset(); }
    // Null while none is attached.
    CSqlStatement* pGet() const { return m_statement.Get(); }
    // Requires one attached.
    CSqlStatement& Get() const { return *m_statement; }
    // Whether the attached SELECT reads its key's order backwards.
    bool bIsOrderReversed() const { return m_statement && m_statement->bIsOrderReversed(); }

private:
    Ref<CSqlStatement> m_statement;
};

}  // namespace ov
