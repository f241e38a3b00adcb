// Value buffers made for an item or a type, on the connection whose access method gives their form.
#pragma once

#include "ov/ref.h"
#include "ov/value_type.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CItemValueBuffer;
class CTypedValue;
class IConnection;

// A buffer for the item's values or, without an item, for typed values of `type`. Under the module lock.
Ref<CItemValueBuffer> pNewTypedValueBuffer(IConnection& connection, CDataItem* item, ValueType type);

// The same for the value's type, holding the value: null, with the error in `errors`, when the buffer cannot
// take it.
Ref<CItemValueBuffer> pNewValueBufferHolding(IConnection& connection, CDataItem* item,
                                             const CTypedValue& value, CErrorContext* errors);

}  // namespace ov
