#pragma once

#include "foundation/containers/living_chain.h"
#include "oledb/ado/ado_bookmark_recordset.h"
#include "oledb/source/oledb_cursor_backend.h"
#include "sql/cursor/table_owner.h"

namespace ov {

// Also keeps the recordset that the rows came from, whose row numbers are those of the loaded cache: every
// cursor that reads the cache writes through it.
class COleDbTableOwner final : public CTableOwner {
public:
    COleDbTableOwner();

    // The OLE DB form of a table owner that the framework hands back, found among the living ones; null for
    // one of another kind. Under the module lock.
    static COleDbTableOwner* pFind(const ITableOwner& owner);

    // Null until an OLE DB cursor has been attached.
    CAdoBookmarkRecordset* pGetRowset() const { return m_rowset.Get(); }

private:
    void SetOwner(ICursor& cursor) override;

    Ref<CAdoBookmarkRecordset> m_rowset;
    CLivingChain<COleDbTableOwner>::Member m_living;
};

}  // namespace ov
