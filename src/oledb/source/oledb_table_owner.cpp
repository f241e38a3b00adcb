/*
 * Clears the former owner's rows before the new one shares its own.
 */
#include "oledb/source/oledb_table_owner.h"

#include "framework/ports/cursor_rows.h"

namespace ov {

void COleDbTableOwner::SetOwner(ICursor& cursor) {
    CTableOwner::SetOwner(cursor);
    m_rows = {};
    cursor.Rows().ShareRows(m_rows);
}

}  // namespace ov
