#include "sql/connection/transaction_node.h"

#include "framework/services/error_context.h"
#include "sql/connection/connection_base.h"

namespace ov {

namespace {
using ChainSite = SiteIn<SourceFile::TransactionChain>;
}

bool CTransactionNode::bBegin(TextView name, CErrorContext* errors) {
    if (m_active) {
        if (!m_inner)
            m_inner = std::make_unique<CTransactionNode>(m_connection);
        return m_inner->bBegin(name, errors);
    }
    m_name = name;
    m_rollbackFailed = false;
    m_active = m_connection.bSqlBegin(errors);
    return m_active;
}

bool CTransactionNode::bCommit(TextView name, CErrorContext* errors) {
    CTransactionNode* const node = pFind(name);
    if (!node)
        return false;
    if (const CTransactionNode* inner = node->pActiveInner())
        return bReport({errors, &m_connection}, ErrorId::InnerTransactionActive, ChainSite{1}, name,
                       inner->m_name);
    if (!m_connection.bSqlCommit(errors))
        return false;
    node->m_active = false;
    return true;
}

bool CTransactionNode::bRollback(TextView name, CErrorContext* errors) {
    CTransactionNode* const node = pFind(name);
    if (!node)
        return bReport({errors, &m_connection}, ErrorId::NoSuchTransaction, ChainSite{2}, name);
    CTransactionNode* const inner = node->pActiveInner();
    return (inner && inner->pFind(name) ? inner : node)->bRollbackChain(errors);
}

// The outermost node of that name among this one and the active ones inside it.
CTransactionNode* CTransactionNode::pFind(TextView name) {
    CTransactionNode* const inner = pActiveInner();
    if (name.empty() ? !inner : m_name.bEqualsNoCase(name))
        return this;
    return inner ? inner->pFind(name) : nullptr;
}

// A level ends even when its rollback fails, as the database may have ended it already. But it may also still
// hold the changes, so a host that tries again is not told that they are gone before the database says so.
bool CTransactionNode::bRollbackChain(CErrorContext* errors) {
    if (!m_active && !m_rollbackFailed)
        return true;
    const bool innerEnded = !pActiveInner() || m_inner->bRollbackChain(errors);
    m_active = false;
    m_rollbackFailed = !m_connection.bSqlRollback(errors);
    return !m_rollbackFailed && innerEnded;
}

}  // namespace ov
