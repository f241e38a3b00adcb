// A record source's life, and what it is made of.
#include "framework/source/record_source.h"

#include "framework/description/query_description.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/driver_port.h"
#include "framework/source/auto_number.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {

CRecordSource::CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors)
    : m_errors(errors), m_connection(connection), m_parts(*this, *this, *this, table) {}

CRecordSource::~CRecordSource() {
    ReleaseAll();
}

void CRecordSource::Close() {
    m_parts.cursors.DropOwner();
    m_parts.positions.Clear();
    m_parts.stored.Forget();
    m_parts.cursors.Forget();
    m_parts.writer.ForgetAutoNumber();
    m_parts.queries.ForgetRun();
    m_parts.table.SetOpen(false);
}

void CRecordSource::ReleaseAll() {
    Close();  // and with that the last pin
    m_parts.stored.ClearRowCache();
    m_parts.cursors.ForgetFilter();
    m_parts.queries.ForgetDescription();
    m_parts.structure.ForgetLayout();
    m_parts.structure.ForgetHostDescription();
    m_parts.structure.ForgetColumns();
    m_parts.table.ForgetCheck();
}

void CRecordSource::ForgetRecordsOfOldShape() {
    m_parts.positions.Clear();
    m_parts.stored.Forget();
    for (const Ref<ICursor>& cursor : m_parts.cursors.Snapshot())
        cursor->Position().ResetCurrentRecord();
    m_parts.stored.ClearRowCache();
}

CItemDescription* CRecordSource::pFindKey(TextView name) const {
    const CTableDescription* table = pGetTableDescription();
    return table && !name.empty() ? table->pFindItemByNameMode(name) : nullptr;
}

CItemDescription* CRecordSource::pGetIdentifyingKey() const {
    return pGetTableDescription() ? pGetTableDescription()->pIdentifyingKey() : nullptr;
}

TextView CRecordSource::pszGetIdentifyingKeyName() const {
    const CItemDescription* key = pGetIdentifyingKey();
    return key ? key->pszGetName() : u"";
}

TextView CRecordSource::pszGetTableName() const {
    return pGetTableDescription() ? pGetTableDescription()->pszGetTableName() : u"";
}

TextView CRecordSource::pszGetFileName() const {
    return pGetTableDescription() ? pGetTableDescription()->pszGetFileName() : u"";
}

Ref<IStatement> CRecordSource::pCreateStatement() const {
    return gpDriverPort->pNewSqlStatement(*m_connection);
}

// No provider gives a row identifier, so a record is known by its values.
Ref<CRecordId> CRecordSource::pCreateRecordId(CRecord& record) const {
    return MakeRef<CRecordIdBytes>(record);
}

ErrorKind CRecordSource::eGetErrorCode() const {
    if (!m_errors)
        return ErrorKind::General;
    if (const ErrorKind kind = m_errors->nGetKind(); kind != ErrorKind::General)
        return kind;
    return static_cast<ErrorKind>(m_connection->nTranslateNativeError(m_errors->nGetBaseCode()));
}

bool CRecordSource::bCheckNoRecordNumber(int64_t recordNumber) const {
    return recordNumber == 0 || bFail(ErrorId::RecordNumberNotSupported, Site{14});
}

bool CRecordSource::bCheckLayout() const {
    return pGetRecordLayout() || bFail(ErrorId::FileNotOpen, Site{29}, {}, pszGetFileName());
}

// The host's program may go on after this error.
bool CRecordSource::bFailRecoverably() {
    if (m_errors && m_errors->bHasError())
        m_errors->SetLevel2();
    return false;
}

bool CRecordSource::bUnsupported(Site site, Refusal refusal) {
    bReport({m_errors.Get(), m_connection.Get(), ErrorKind::NotSupported}, ErrorId::NotSupported, site,
            OnItem{pszGetFileName()});
    return refusal == Refusal::Recoverable && bFailRecoverably();
}

}  // namespace ov
