// Between an item's values and the bytes that stand for them in record images and key buffers.
#pragma once

#include <cstddef>
#include <span>

#include "ov/item_description.h"
#include "ov/text_view.h"

namespace ov {

// Stands before the bytes of a VarBinary item, least significant byte first.
inline constexpr size_t kLengthPrefixSize = 2;

constexpr bool bIsLinkedItemType(ItemType type) {
    return type == ItemType::Linked1 || type == ItemType::Linked2;
}

// Fills the whole storage from data: cut to fit, with the terminator or length of the type, and zeros
// after it. The data may lie in the storage itself.
void StoreItemData(std::span<char> storage, ItemType type, ByteView data);

// The data in a storage, without length, terminator or what follows it.
ByteView ItemData(ByteView storage, ItemType type);
// The same for a wide text: up to its first zero unit.
ByteView CutAtWideTerminator(ByteView bytes);

// The value that such data stands for. That of a linked item stays a plain number or plain bytes.
void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ByteView data);
// The same, for a caller that already asked the item its type.
void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ItemType type, ByteView data);

// The value of a composite key is one byte string, in which each component takes this many bytes: its
// storage without room for a terminator.
size_t nKeyPartSize(const IItemDescription& component);

// An item's text must never pass for an empty one, and many readers have no way to fail. So a text that the
// host's allocator refuses is kept on the module's own heap. Bytes have no such form: they answer false.
bool bSetValueData(CTypedValue& value, ValueType type, ByteView data);

}  // namespace ov
