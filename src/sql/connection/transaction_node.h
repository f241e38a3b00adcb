// One level in a connection's chain of nested, named transactions.
#pragma once

#include <memory>

#include "foundation/text/wide_string.h"

namespace ov {

class CConnectionBase;
class CErrorContext;

// The operations are called on the first node. The active nodes are always the first ones of the chain;
// the others wait to be used again. Names are compared without regard to case, and an empty name stands
// for the innermost transaction.
class CTransactionNode {
public:
    explicit CTransactionNode(CConnectionBase& connection) : m_connection(connection) {}

    bool bIsActive() const { return m_active; }

    bool bBegin(TextView name, CErrorContext* errors);
    // Refused while an inner transaction is active. A transaction that fails to commit stays active, so
    // that it can still be rolled back.
    bool bCommit(TextView name, CErrorContext* errors);
    // Rolls back the inner transactions too. When one of those has the same name, only they are meant.
    bool bRollback(TextView name, CErrorContext* errors);

private:
    CTransactionNode* pActiveInner() const { return m_inner && m_inner->m_active ? m_inner.get() : nullptr; }
    CTransactionNode* pFind(TextView name);
    bool bRollbackChain(CErrorContext* errors);

    CConnectionBase& m_connection;
    CWideString m_name;
    bool m_active = false;
    bool m_rollbackFailed = false;
    std::unique_ptr<CTransactionNode> m_inner;
};

}  // namespace ov
