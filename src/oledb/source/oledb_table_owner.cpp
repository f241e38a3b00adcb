#include "oledb/source/oledb_table_owner.h"

namespace ov {
namespace {

constinit CLivingChain<COleDbTableOwner> gLivingTableOwners;

}  // namespace

COleDbTableOwner::COleDbTableOwner() : m_living(gLivingTableOwners, *this) {}

COleDbTableOwner* COleDbTableOwner::pFind(const ITableOwner& owner) {
    return gLivingTableOwners.pFind(owner);
}

void COleDbTableOwner::SetOwner(ICursor& cursor) {
    CTableOwner::SetOwner(cursor);
    const COleDbCursorBackend* backend = COleDbCursorBackend::pFind(cursor);
    m_rowset = Ref<CAdoBookmarkRecordset>(backend ? backend->pGetRowset() : nullptr);
}

}  // namespace ov
