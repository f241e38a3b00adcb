// What an image gives: raw bytes, and values as the host and the module read them.
#include <algorithm>
#include <functional>

#include "foundation/errors/error.h"
#include "foundation/values/typed_value.h"
#include "framework/record/item_bytes.h"
#include "framework/record/record_image.h"
#include "framework/record/record_image_place.h"
#include "framework/services/host_edge.h"

namespace ov {
namespace {

// Numbers, booleans and moments: the value is the storage itself, with nothing to cut off or convert.
constexpr bool bIsBareScalar(ItemType type) {
    return (bIsNumericItemType(type) && type != ItemType::Decimal) || type == ItemType::DateTime;
}

}  // namespace

void CRecordImage::ReadRaw(void* buffer, const IItemDescription* item, int32_t element) const try {
    if (buffer && item)
        std::ranges::copy(ItemBytes(*item, element), static_cast<char*>(buffer));
} catch (...) {
    FailAtEdge(nullptr);
}

// The host's read and the module's share one body, in line in each: a call would cost as much as a number's
// whole read.
template <class Item>
[[gnu::always_inline]] inline void CRecordImage::ReadDescribed(CTypedValue& value, const Item& item,
                                                               int32_t element) const {
    const ItemType type = item.nGetType();
    const ByteView bytes = BytesOf(item, element);
    if (bIsBareScalar(type)) {
        // No such type is an object, which a value's data could not make.
        value.Prepare(nValueTypeFromItemType(type)).SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
        return;
    }
    // The commonest of the others go straight to the value.
    if (type == ItemType::WideText) {
        bSetValueData(value, ValueType::RefText, CutAtWideTerminator(bytes));
        return;
    }
    if (type == ItemType::Decimal) {
        value.SetNumeric(item.nGetIntegerDigits() + item.nGetScale(), item.nGetScale(), bytes);
        return;
    }
    const ByteView data = ItemData(bytes, type);
    IItemLink* link = bIsLinkedItemType(type) && !data.empty() ? image::pLinkOf(item) : nullptr;
    if (link)
        ReadThroughLink(value, *link, data);
    else
        SetValueFromItemData(value, item, type, data);
}

// The read is too long for the compiler to put in line of its own accord, and a lambda takes the attribute
// only in this spelling.
[[gnu::always_inline]] inline void CRecordImage::ReadFrom(CTypedValue& value, const IItemDescription& item,
                                                          int32_t element) const {
    image::WithDescription(
        item,
        [this](const auto& described, CTypedValue& read, int32_t place)
            __attribute__((always_inline)) { ReadDescribed(read, described, place); },
        std::ref(value), element);
}

void CRecordImage::ReadThroughLink(CTypedValue& value, IItemLink& link, ByteView data) {
    _CXErrorModule17 refusal;
    if (!link.bBytesToValue(data.data(), static_cast<int32_t>(data.size()), value, refusal))
        throw _CXErrorModule17(refusal);
}

// The host cannot catch the link's refusal: it is told in the driver's context, and gets no value.
void CRecordImage::ReadValue(CTypedValue& value, const IItemDescription* item, int32_t element) const try {
    if (item)
        ReadFrom(value, *item, element);
    else
        value.Clear();
} catch (...) {
    value.Clear();
    FailAtEdge(nullptr);
}

void CRecordImage::ReadStoredValue(CTypedValue& value, const IItemDescription& item, int32_t element) const {
    ReadFrom(value, item, element);
}

void CRecordImage::ReadValueOrNull(CTypedValue& value, const IItemDescription& item, int32_t element) const {
    if (bIsPresent(&item, element)) {
        ReadStoredValue(value, item, element);
    } else {
        value.SetType(nValueTypeFromItemType(item.nGetType()));
        value.SetNullKeepType();
    }
}

}  // namespace ov
