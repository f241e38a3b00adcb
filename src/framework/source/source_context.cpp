// What a record source is of, and its reports.
#include "framework/source/source_context.h"

#include "framework/ports/connection.h"

namespace ov {

CSourceContext::CSourceContext(CTableDescription* table, IConnection& connection, CErrorContext* errors)
    : m_errors(errors), m_connection(connection), m_table(table) {}

CSourceContext::~CSourceContext() = default;

// Null stands for a missing description and an empty name alike; an empty name is not looked up.
CItemDescription* CSourceContext::pFindKey(TextView name) const {
    return m_table && !name.empty() ? m_table->pFindItemByNameMode(name) : nullptr;
}

CItemDescription* CSourceContext::pGetIdentifyingKey() const {
    return m_table ? m_table->pIdentifyingKey() : nullptr;
}

TextView CSourceContext::pszGetIdentifyingKeyName() const {
    const CItemDescription* key = pGetIdentifyingKey();
    return key ? key->pszGetName() : u"";
}

TextView CSourceContext::pszGetTableName() const {
    return m_table ? m_table->pszGetTableName() : u"";
}

TextView CSourceContext::pszGetFileName() const {
    return m_table ? m_table->pszGetFileName() : u"";
}

Ref<IStatement> CSourceContext::pCreateStatement() const {
    return m_connection->pNewSqlStatement();
}

// A specific kind already recorded wins. General says too little, so the connection then
// translates the base code. Without an error context there is nothing to translate, and the answer
// stays General.
ErrorKind CSourceContext::eGetErrorCode() const {
    if (!m_errors)
        return ErrorKind::General;
    if (const ErrorKind kind = m_errors->nGetKind(); kind != ErrorKind::General)
        return kind;
    return static_cast<ErrorKind>(m_connection->nTranslateNativeError(m_errors->nGetBaseCode()));
}

// Zero means that no number was given and passes; 5, for example, is reported and answers false.
bool CSourceContext::bCheckNoRecordNumber(int64_t recordNumber) const {
    return recordNumber == 0 || bFail(ErrorId::RecordNumberNotSupported, Site{14});
}

// The host's program may go on after this error.
bool CSourceContext::bFailRecoverably() const {
    // Only an error already held can be marked, so the report must come first. The answer is false
    // either way, which lets callers return it directly.
    if (m_errors && m_errors->bHasError())
        m_errors->SetLevel2();
    return false;
}

bool CSourceContext::bUnsupported(Site site, Refusal refusal) const {
    bReport({m_errors.Get(), m_connection.Get(), ErrorKind::NotSupported}, ErrorId::NotSupported, site,
            OnItem{pszGetFileName()});
    // False for both refusals: Final stops at the comparison, while Recoverable also marks the
    // error just reported.
    return refusal == Refusal::Recoverable && bFailRecoverably();
}

}  // namespace ov
