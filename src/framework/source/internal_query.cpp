/*
 * Runs one SQL text on a new record source: pCreate opens the cursor, bFetch moves it, and
 * pGetColumn looks up items in the source's layout.
 */
#include "framework/source/internal_query.h"

#include "framework/ports/connection.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_reading.h"
#include "framework/source/record_source.h"

namespace ov {

CInternalQuery::CInternalQuery(Ref<CRecordSource> source) : m_source(std::move(source)) {}

CInternalQuery::~CInternalQuery() = default;

Ref<CInternalQuery> CInternalQuery::pCreate(TextView sql, IConnection& connection, CErrorContext* errors) {
    Ref<CInternalQuery> query(new CInternalQuery(connection.pNewRecordSource(nullptr, errors)));
    if (!query->m_source->Runner().bOpenInternal(query->m_cursor, sql))
        return nullptr;
    // A statement without a result leaves the cursor null yet still succeeds. Rows are read once,
    // so no owner or record cache keeps them.
    if (query->m_cursor) {
        query->m_source->Cursors().DropOwner();
        query->m_cursor->Caches().SetRecordCacheEnabled(false);
    }
    return query;
}

bool CInternalQuery::bFetch(ReadMode mode, bool& atEnd, CErrorContext* errors) {
    const bool done = !m_cursor || m_cursor->Reading().bRead({.mode = mode}, errors);
    // A failed read also sets atEnd, so only the return value tells failure from the last row.
    atEnd = !done || !m_cursor || m_cursor->Reading().bIsNotFound();
    return done;
}

bool CInternalQuery::bReadFirstValue(CTypedValue& value, bool& noRow, CErrorContext* errors) {
    noRow = true;
    // Without a cursor this returns false with noRow true, unlike bFetch, which succeeds.
    return m_cursor && m_cursor->Reading().bReadFirstValues(noRow, value, errors);
}

CDataItem* CInternalQuery::pGetColumn(int index) const {
    const CRecordLayout* layout = m_source->pGetRecordLayout();
    return layout ? layout->pGetItem(index) : nullptr;
}

}  // namespace ov
