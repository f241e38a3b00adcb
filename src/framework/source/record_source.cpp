// A record source's life, and what it is made of.
#include "framework/source/record_source.h"

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/source/auto_number.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {
namespace {

// Only the few rows that cursors and saved positions stand on are kept there.
constexpr size_t kRowCacheGrowth = 50;

}  // namespace

CRecordSource::CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors)
    : m_errors(errors), m_connection(connection), m_table(table), m_rowCache(MakeRef<CSharedRecordCache>()) {
    m_rowCache->SetGrowth(kRowCacheGrowth);
}

CRecordSource::~CRecordSource() {
    ReleaseAll();
}

void CRecordSource::Close() {
    m_parts.cursors.DropOwner();
    m_parts.positions.Clear();
    m_parts.stored.Forget();
    m_parts.cursors.Forget();
    m_parts.writer.ForgetAutoNumber();
    m_query.preparedCursor.Reset();
    m_query.keyCursorReady = false;
    m_isOpen = false;
}

void CRecordSource::ReleaseAll() {
    Close();  // and with that the last pin
    m_rowCache->Clear();
    m_parts.search.ForgetFilter();
    m_query.description.Reset();
    if (m_layout)
        m_layout->ForgetOwner();
    m_layout.Reset();
    m_table.Reset();
    m_parts.queries.ForgetHostDescription();
    m_parts.structure.ForgetColumns();
    m_parts.table.ForgetCheck();
}

CItemDescription* CRecordSource::pFindKey(TextView name) const {
    return m_table && !name.empty() ? m_table->pFindItemByNameMode(name) : nullptr;
}

CItemDescription* CRecordSource::pGetIdentifyingKey() const {
    return m_table ? m_table->pIdentifyingKey() : nullptr;
}

TextView CRecordSource::pszGetIdentifyingKeyName() const {
    const CItemDescription* key = pGetIdentifyingKey();
    return key ? key->pszGetName() : u"";
}

TextView CRecordSource::pszGetTableName() const {
    return m_table ? m_table->pszGetTableName() : u"";
}

TextView CRecordSource::pszGetFileName() const {
    return m_table ? m_table->pszGetFileName() : u"";
}

Ref<IStatement> CRecordSource::pCreateStatement() const {
    return m_connection->pNewSqlStatement();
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
    return m_layout || bFail(ErrorId::FileNotOpen, Site{29}, {}, pszGetFileName());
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
