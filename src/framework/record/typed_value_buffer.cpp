/*
 * Creates value buffers through the connection, shaped by an item when there is one and by a bare
 * value type otherwise.
 */
#include "framework/record/typed_value_buffer.h"

#include "framework/ports/connection.h"
#include "framework/record/data_item.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

Ref<CItemValueBuffer> pNewTypedValueBuffer(IConnection& connection, CDataItem* item, ValueType type) {
    Ref<CItemValueBuffer> buffer = connection.pNewValueBuffer();
    if (item)
        item->PrepareValueBuffer(*buffer, type);
    else
        buffer->SetTypedMode(type);
    return buffer;
}

Ref<CItemValueBuffer> pNewValueBufferHolding(IConnection& connection, CDataItem* item,
                                             const CTypedValue& value, CErrorContext* errors) {
    const Ref<CItemValueBuffer> buffer = pNewTypedValueBuffer(connection, item, value.eGetType());
    // The buffer is handed out only once it holds the value; after a failure the local reference
    // is dropped and the caller gets null.
    return buffer->bSetFromValue(value, errors) ? buffer : nullptr;
}

}  // namespace ov
