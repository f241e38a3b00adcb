// What an image takes in: raw bytes and values, and those that it refuses.
#include <functional>

#include "foundation/values/typed_value.h"
#include "foundation/values/value_dump.h"
#include "framework/record/item_bytes.h"
#include "framework/record/record_image.h"
#include "framework/record/record_image_place.h"
#include "framework/services/host_edge.h"

namespace ov {
namespace {

// The type that a value must have to be stored in the item.
template <class Item>
ValueType eStoredType(const Item& item) {
    const ItemType type = item.nGetType();
    // A linked item without a link object is kept raw: Linked1 as an Int32, any other linked type
    // as Binary.
    if (bIsLinkedItemType(type) && !image::pLinkOf(item))
        return type == ItemType::Linked1 ? ValueType::Int32 : ValueType::Binary;
    return nValueTypeFromItemType(type);
}

bool bConvert(const CTypedValue& value, ValueType type, CTypedValue& converted) {
    // The host makes a character only of 8-bit text.
    if (type == ValueType::Char && value.bIsWideText()) {
        // The 8-bit text lands in converted and is then changed to a character in place, so after
        // a false answer converted may hold the text and must not be used.
        return bSucceeded(value.nConvertTo(ValueType::AnsiString, converted)) &&
               bSucceeded(converted.nChangeType(type));
    }
    return bSucceeded(value.nConvertTo(type, converted));
}

}  // namespace

// Answers false when the item is null or LocateItem finds no place for the element. Null bytes
// count as empty data: the item is still marked present, not made null.
Flag CRecordImage::bWriteRaw(const IItemDescription* item, const void* bytes, int32_t length,
                             int32_t element) try {
    const std::span<char> storage = item ? LocateItem(*item, element) : std::span<char>();
    if (storage.empty())
        return false;
    const ItemType type = item->nGetType();
    const char* data = static_cast<const char*>(bytes);
    size_t size = data ? image::nNotNegative(length) : 0;
    // An 8-bit text may come without a length, as its terminator tells where it ends.
    if (data && length < 0 && bIsAnsiTextType(nValueTypeFromItemType(type))) {
        // The scan also ends with the storage, so text that fills the item needs no terminator.
        // With 5 bytes of storage, AB and a terminator give a size of 2.
        while (size < storage.size() && data[size] != '\0')
            ++size;
    }
    StoreItemData(storage, type, {data, size});
    return bSetPresent(item, true, element);
} catch (...) {
    return FailAtEdge(nullptr);
}

// The host gets no answer here, so a value that does not fit is remembered for pGetRefusedValue.
// Where the item has no storage for the element, nothing is remembered either.
void CRecordImage::WriteValue(const IItemDescription* item, const CTypedValue& value, int32_t element) try {
    if (!item || bStoreValue(*item, value, element) || LocateItem(*item, element).empty())
        return;
    // The older refusal of the same place goes first: refusing element 2 of a column twice leaves
    // one entry, the later one, at the end of the list.
    ForgetRefusal(*item, element);
    m_refused.told.push_back({.column = item->nGetColumnIndex(),
                              .element = element,
                              .item = item->pszGetName(),
                              .value = DumpTypedValue(value)});
} catch (...) {
    // Whatever stopped the write, the item still holds its earlier value, which no add may take for this one.
    if (item && !LocateItem(*item, element).empty())
        KeepUntoldRefusal(*item, element);
    FailAtEdge(nullptr);
}

bool CRecordImage::bStoreValue(const IItemDescription& item, const CTypedValue& value, int32_t element) {
    // WithDescription hands its arguments on by value, so std::cref is what keeps the value from
    // being copied.
    return image::WithDescription(
        item,
        [this](const auto& described, const CTypedValue& stored, int32_t place) {
            return bStoreDescribed(described, stored, place);
        },
        std::cref(value), element);
}

// Null has to be tested first, as it clears the item instead of being converted. A value of
// another type is converted into a temporary, so a failed conversion does not touch the storage.
template <class Item>
bool CRecordImage::bStoreDescribed(const Item& item, const CTypedValue& value, int32_t element) {
    const ItemType type = item.nGetType();
    const bool takesDigits = type == ItemType::Date || type == ItemType::Time;
    if (value.bIsNullOrUntyped())
        return bSetPresent(&item, false, element);
    if (type == ItemType::Time && value.eGetType() == ValueType::DateTime) {
        char digits[kTimeDigits + 1];
        value.Get<CPackedDateTime>().FormatTimeDigitsA(digits);
        return bWriteRaw(&item, digits, kTimeDigits, element);
    }
    const ValueType storedType = eStoredType(item);
    if (value.eGetType() == storedType || (takesDigits && value.bIsAnsiText()))
        return bWriteTypedData(item, value, element);
    CTypedValue converted;
    return bConvert(value, storedType, converted) && bWriteTypedData(item, converted, element);
}

template <class Item>
bool CRecordImage::bWriteTypedData(const Item& item, const CTypedValue& value, int32_t element) {
    const std::span<char> storage = LocateItem(item, element);
    if (storage.empty())
        return false;
    const ItemType type = item.nGetType();
    IItemLink* link = bIsLinkedItemType(type) ? image::pLinkOf(item) : nullptr;
    if (type == ItemType::Decimal) {
        // ReadDescribed forms the same sum, and both must agree for a number to be read back: 5
        // integer digits and a scale of 2 give 7.
        const int32_t digits = item.nGetIntegerDigits() + item.nGetScale();
        if (bFailed(value.nStoreNumeric(digits, item.nGetScale(), storage.data(), storage.size())))
            return false;
    } else if (link) {
        const int32_t size = type == ItemType::Linked1 ? int32_t{sizeof(int32_t)} : item.nGetSize();
        // The link fills a separate buffer, so the item keeps its earlier bytes when the link
        // refuses the value.
        std::string bytes(image::nNotNegative(size), '\0');
        if (!link->bValueToBytes(value, bytes.data(), size))
            return false;
        StoreItemData(storage, type, bytes);
    } else if (type == ItemType::Boolean) {
        // The item may be narrower than the value, whose only set bits could then be cut off.
        StoreItemData(storage, ItemType::Boolean, value.Get<int32_t>() != 0 ? "\1" : "");
    } else {
        StoreItemData(storage, type, value.GetBytes());
    }
    // The storage was found, so the element lies in the item.
    SetPresence(item, true, element);
    return true;
}

void CRecordImage::DropRefusalsOf(const IItemDescription& item, int32_t element) {
    // A negative element stands for the whole item. With elements 0 and 2 of a column refused, a
    // write of element 2 drops one refusal, and a write of element -1 drops both.
    const auto isOf = [&](const RefusedValue& refused) {
        return refused.column == item.nGetColumnIndex() && (element < 0 || refused.element == element);
    };
    std::erase_if(m_refused.told, isOf);
    m_refused.hasUntold = m_refused.hasUntold && !isOf(m_refused.untold);
}

// There is one such slot, so a later refusal replaces an earlier one. The flag is set before the
// name is copied, so the refusal counts even if that copy throws and the name ends up empty.
void CRecordImage::KeepUntoldRefusal(const IItemDescription& item, int32_t element) noexcept {
    m_refused.untold.column = item.nGetColumnIndex();
    m_refused.untold.element = element;
    m_refused.hasUntold = true;
    try {
        m_refused.untold.item = item.pszGetName();
    } catch (...) {
        m_refused.untold.item.Empty();
    }
}

const RefusedValue* CRecordImage::pGetRefusedValue() const {
    // The pointer leads into the image's own list, so it must not be kept across a later write,
    // which may add or drop refusals.
    if (!m_refused.told.empty())
        return &m_refused.told.front();
    return m_refused.hasUntold ? &m_refused.untold : nullptr;
}

}  // namespace ov
