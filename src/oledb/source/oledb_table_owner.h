#pragma once

#include "oledb/ado/ado_bookmark_recordset.h"
#include "oledb/source/oledb_query.h"
#include "sql/cursor/table_owner.h"

namespace ov {

// Also keeps the recordset that the rows came from, whose row numbers are those of the loaded cache: every
// cursor that reads the cache writes through it.
class COleDbTableOwner final : public CTableOwner {
public:
    // Null until a cursor has been attached.
    CAdoBookmarkRecordset* pGetRowset() const { return m_rowset.Get(); }

private:
    void SetOwner(CSqlDataSource& cursor) override {
        CTableOwner::SetOwner(cursor);
        m_rowset = Ref<CAdoBookmarkRecordset>(static_cast<COleDbQuery&>(cursor).pGetRowset());
    }

    Ref<CAdoBookmarkRecordset> m_rowset;
};

}  // namespace ov
