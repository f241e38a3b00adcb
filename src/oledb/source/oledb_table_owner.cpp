#include "oledb/source/oledb_table_owner.h"

#include "framework/ports/cursor.h"

namespace ov {

void COleDbTableOwner::SetOwner(ICursor& cursor) {
    CTableOwner::SetOwner(cursor);
    m_rows = {};
    cursor.ShareRows(m_rows);
}

}  // namespace ov
