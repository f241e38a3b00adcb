/*
 * Reads one column of a cursor's current result into the item's value buffer and updates the
 * item's presence from it.
 */
#include "framework/record/sql_data_item.h"

#include "framework/ports/cursor.h"
#include "framework/ports/cursor_rows.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

bool CSqlDataItem::bFetchFromQuery(ICursor& query, CErrorContext* errors) {
    CItemValueBuffer* buffer = pGetValueBuffer();
    if (!buffer)
        return false;
    const bool memo = buffer->eGetMode() == CItemValueBuffer::Mode::Typed;
    if (memo) {
        DropMemoFile();
        buffer->GetHeldValue().SetType(nGetValueType());
    }
    const bool read = query.Rows().bReadColumnValue(*buffer, nGetIndex(), errors);
    // A failed typed read must end as null before SetPresent looks at the buffer, or the item
    // could count as present.
    if (memo && !read)
        buffer->ClearToNull();
    SetPresent(!buffer->bIsNull());
    return read;
}

}  // namespace ov
