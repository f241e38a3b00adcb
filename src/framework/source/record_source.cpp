// A record source's life, and what it is made of.
#include "framework/source/record_source.h"

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/ports/cursor_position.h"
#include "framework/source/auto_number.h"
#include "framework/source/shared_instance_registry.h"

namespace ov {

CRecordSource::CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors)
    : m_context(table, connection, errors), m_parts(m_context, *this, *this, *this) {}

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
    m_parts.structure.ForgetLayout();  // and the description with it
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

Ref<ICursor> CRecordSource::pCreateCursor() {
    return m_context.Connection().pNewCursor(*this);
}

// No provider gives a row identifier, so a record is known by its values.
Ref<CRecordId> CRecordSource::pCreateRecordId(CRecord& record) const {
    return MakeRef<CRecordIdBytes>(record);
}

}  // namespace ov
