#pragma once

#include <cstdint>

#include "ov/item_description.h"

namespace ov {

class CTypedValue;

// One row as a single block: a bitmap that says which items have a value, then every item at the
// offset its description gives. This is how ordinary item values travel to and from the host; memo
// values do not live here. The host calls it by position, and it has no interface head.
//
// `element` counts from 0 within an array item; kWholeItem means all its elements at once. An item
// or element that lies outside the image has no data and no value, and writing it changes nothing.
class IRecordImage {
public:
    // 0. Destroys a clone. On an image that the module still uses it only ends the host's reference.
    virtual void* pDestroy(uint32_t flags) = 0;
    // 1. A copy that belongs to the caller, or null when memory runs out.
    virtual IRecordImage* pClone() const = 0;
    // 2. Replaces the data area from its start, and marks every item as having a value.
    virtual void SetAllRaw(const void* bytes, int32_t length) = 0;
    // 3 and 4. Where the item is stored.
    virtual void* pGetItemData(const IItemDescription* item, int32_t element) = 0;
    virtual const void* pGetConstItemData(const IItemDescription* item, int32_t element) const = 0;
    // 5. Converts the value to the item's type. A value that the item cannot hold changes nothing, and the
    // next add or modify of the record fails with an error that names the item, until it is written again.
    virtual void WriteValue(const IItemDescription* item, const CTypedValue& value, int32_t element) = 0;
    // 6. Stores bytes that already have the item's form, cut or zero-filled to its size.
    virtual Flag bWriteRaw(const IItemDescription* item, const void* bytes, int32_t length,
                           int32_t element) = 0;
    // 7. Copies the item's storage into a buffer of at least its size.
    virtual void ReadRaw(void* buffer, const IItemDescription* item, int32_t element) const = 0;
    // 8. Reads the storage whether or not the item has a value: ask position 10 first.
    virtual void ReadValue(CTypedValue& value, const IItemDescription* item, int32_t element) const = 0;
    // 9. Taking the value away also wipes the storage.
    virtual Flag bSetPresent(const IItemDescription* item, Flag present, int32_t element) = 0;
    // 10. There is one bit for an item, however many elements it has.
    virtual Flag bIsPresent(const IItemDescription* item, int32_t element) const = 0;

protected:
    ~IRecordImage() = default;
};

}  // namespace ov
