#include "framework/record/record_image.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "foundation/errors/error.h"
#include "foundation/values/typed_value.h"
#include "foundation/values/value_dump.h"
#include "framework/description/item_description.h"
#include "framework/record/item_bytes.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "ov/item_link.h"
#include "ov/table_description.h"

namespace ov {
namespace {

constexpr size_t kBitsPerByte = 8;
constexpr ByteView kNullMemoMarker = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

size_t nNotNegative(int32_t number) {
    return static_cast<size_t>(std::max(number, 0));
}

// Out of line, so that the calls through the table leave the registers of the usual way alone. What the use
// needs besides the item comes as arguments, by value: in registers, where a closure would be on the stack.
template <class Use, class... Args>
[[gnu::noinline]] decltype(auto) UseThroughTable(Use use, const IItemDescription& item, Args... args) {
    return use(item, args...);
}

// The module's own descriptions are read straight, without their table of operations: nearly every item is
// one of them. The host's answer through it. Either way the same logic runs.
template <class Use, class... Args>
[[gnu::always_inline]] inline decltype(auto) WithDescription(const IItemDescription& item, Use use,
                                                             Args... args) {
    if (const CItemDescription* own = CItemDescription::pFromInterface(&item)) [[likely]]
        return use(*own, args...);
    return UseThroughTable(use, item, args...);
}

struct Bit {
    template <class Item>
    explicit Bit(const Item& item) : Bit(nNotNegative(item.nGetColumnIndex())) {}
    explicit Bit(size_t index) : byte(index / kBitsPerByte), mask(0x80 >> index % kBitsPerByte) {}

    size_t byte;
    int mask;
};

template <class Item>
IItemLink* pLinkOf(const Item& item) {
    switch (item.nGetType()) {
        case ItemType::Linked1: return item.pGetLink1();
        case ItemType::Linked2: return item.pGetLink2();
        default: return nullptr;
    }
}

// Numbers, booleans and moments: the value is the storage itself, with nothing to cut off or convert.
constexpr bool bIsBareScalar(ItemType type) {
    return (bIsNumericItemType(type) && type != ItemType::Decimal) || type == ItemType::DateTime;
}

// The type that a value must have to be stored in the item.
template <class Item>
ValueType eStoredType(const Item& item) {
    const ItemType type = item.nGetType();
    if (bIsLinkedItemType(type) && !pLinkOf(item))
        return type == ItemType::Linked1 ? ValueType::Int32 : ValueType::Binary;
    return nValueTypeFromItemType(type);
}

bool bConvert(const CTypedValue& value, ValueType type, CTypedValue& converted) {
    // The host makes a character only of 8-bit text.
    if (type == ValueType::Char && value.bIsWideText()) {
        return bSucceeded(value.nConvertTo(ValueType::AnsiString, converted)) &&
               bSucceeded(converted.nChangeType(type));
    }
    return bSucceeded(value.nConvertTo(type, converted));
}

}  // namespace

CRecordImage::CRecordImage(const ITableDescription& table)
    : m_bitmapSize((nNotNegative(table.nGetItemCount()) + kBitsPerByte - 1) / kBitsPerByte),
      m_block(m_bitmapSize + nNotNegative(table.nGetRecordSize())) {
    for (int32_t i = 0; i < table.nGetItemCount(); ++i) {
        const Ref<IItemDescription> item = ItemAt(table, i);
        if (item && !item->bIsCompositeKey())
            WriteDefaults(*item);
    }
}

CRecordImage::CRecordImage(ByteView block, size_t bitmapSize)
    : m_bitmapSize(bitmapSize), m_block(block.begin(), block.end()) {}

// A default that the item cannot hold is no value of the host's: the item is left without one.
void CRecordImage::WriteDefaults(const IItemDescription& item) {
    for (int32_t element = 0; element < item.nGetDimension(); ++element) {
        const CTypedValue* value = item.bIsMemo() ? nullptr : item.pGetDefaultValue(element + 1);
        if (!value || !bStoreValue(item, *value, element))
            bSetPresent(&item, false, element);
    }
}

void* CRecordImage::pDestroy(uint32_t) try {
    // An image owns nothing but its bytes and refusals, so its going changes no file's source.
    const ModuleLock lock(ModuleLock::Uncounted{});
    // A clone has no count of either kind. Holding one here lets it go the way every image goes.
    const Ref<CRecordImage> last(this);
    nReleaseForHost();
    return nullptr;
} catch (...) {
    return FailAtEdge(nullptr);
}

CRecordImage* CRecordImage::pClone() const try {
    Refusals refused = m_refused;  // first, so that nothing is lost if it cannot be copied
    auto* clone = new CRecordImage(Bytes(), m_bitmapSize);
    clone->m_refused = std::move(refused);
    return clone;
} catch (...) {
    return FailAtEdge(nullptr);
}

void CRecordImage::CopyFrom(ByteView block) {
    if (block.size() == m_block.size())
        std::memmove(m_block.data(), block.data(), block.size());
    else
        StoreItemData(m_block, ItemType::FixedBinary, block);
    ForgetRefusals();
}

// An image copied onto itself is left as it is, refusals and all.
void CRecordImage::CopyUnlikeFrom(const CRecordImage& other) {
    if (&other == this)
        return;
    if (other.m_block.size() == m_block.size())
        std::memmove(m_block.data(), other.m_block.data(), m_block.size());
    else
        StoreItemData(m_block, ItemType::FixedBinary, other.Bytes());
    if (other.bHasRefusals())
        m_refused = other.m_refused;
    else
        ForgetRefusals();
}

// Out of line, so that the question before it stays a few instructions in every row's copy and read.
void CRecordImage::DropRefusals() {
    m_refused = {};
}

bool CRecordImage::bEquals(const CRecordImage* other) const {
    return other && m_bitmapSize == other->m_bitmapSize && Bytes() == other->Bytes();
}

void CRecordImage::SetAllRaw(const void* bytes, int32_t length) try {
    const ByteView data(static_cast<const char*>(bytes), bytes ? nNotNegative(length) : 0);
    StoreItemData(std::span(m_block).subspan(m_bitmapSize), ItemType::FixedBinary, data);
    std::fill_n(m_block.begin(), m_bitmapSize, '\xFF');
    m_refused = {};
} catch (...) {
    FailAtEdge(nullptr);
}

// Every read and write of a value starts here, so it is always in line: a call and its saved registers would
// cost as much again.
template <class Item>
[[gnu::always_inline]] inline ByteView CRecordImage::BytesOf(const Item& item, int32_t element) const {
    if (element > 0 && element >= item.nGetDimension())
        return {};
    const int32_t offset = item.nGetOffset(std::max(element, 0));
    const size_t size = nNotNegative(element < 0 ? item.nGetTotalSize() : item.nGetSize());
    const size_t start = m_bitmapSize + nNotNegative(offset);
    if (offset < 0 || start > m_block.size() || size > m_block.size() - start)
        return {};
    return {m_block.data() + start, size};
}

ByteView CRecordImage::ItemBytes(const IItemDescription& item, int32_t element) const {
    return WithDescription(
        item, [this](const auto& described, int32_t place) { return BytesOf(described, place); }, element);
}

template <class Item>
[[gnu::always_inline]] inline std::span<char> CRecordImage::LocateItem(const Item& item, int32_t element) {
    const ByteView bytes = BytesOf(item, element);
    return {const_cast<char*>(bytes.data()), bytes.size()};
}

void* CRecordImage::pGetItemData(const IItemDescription* item, int32_t element) try {
    if (!item)
        return nullptr;
    return WithDescription(
        *item, [this](const auto& described, int32_t place) { return LocateItem(described, place).data(); },
        element);
} catch (...) {
    return FailAtEdge(nullptr);
}

const void* CRecordImage::pGetConstItemData(const IItemDescription* item, int32_t element) const try {
    return item ? ItemBytes(*item, element).data() : nullptr;
} catch (...) {
    return FailAtEdge(nullptr);
}

template <class Item>
inline void CRecordImage::SetBit(const Item& item, bool present) {
    const Bit bit(item);
    if (bit.byte < m_bitmapSize) {
        char& byte = m_block[bit.byte];
        byte = static_cast<char>(present ? byte | bit.mask : byte & ~bit.mask);
    }
}

bool CRecordImage::bLocatePresentBit(const IItemDescription& item, PresentBit& bit) const {
    const Bit place(item);
    bit = {place.byte, static_cast<char>(place.mask)};
    return place.byte < m_bitmapSize;
}

Flag CRecordImage::bIsPresent(const IItemDescription* item, int32_t) const try {
    if (!item)
        return false;
    return WithDescription(*item, [this](const auto& described) {
        const Bit bit(described);
        return bit.byte < m_bitmapSize && (m_block[bit.byte] & bit.mask) != 0;
    });
} catch (...) {
    return FailAtEdge(nullptr);
}

// In line, as each write knows whether it sets a value or takes it away.
template <class Item>
[[gnu::always_inline]] inline void CRecordImage::SetPresence(const Item& item, bool present,
                                                             int32_t element) {
    ForgetRefusal(item, element);
    SetBit(item, present);
    if (item.bIsMemo())
        StoreItemData(LocateItem(item, element), item.nGetType(), present ? ByteView() : kNullMemoMarker);
    else if (!present)
        std::ranges::fill(LocateItem(item, element), '\0');
}

Flag CRecordImage::bSetPresent(const IItemDescription* item, Flag present, int32_t element) try {
    if (!item)
        return false;
    return WithDescription(
        *item,
        [this](const auto& described, bool set, int32_t place) {
            if (place > 0 && place >= described.nGetDimension())
                return false;
            SetPresence(described, set, place);
            return true;
        },
        present != 0, element);
} catch (...) {
    return FailAtEdge(nullptr);
}

Flag CRecordImage::bWriteRaw(const IItemDescription* item, const void* bytes, int32_t length,
                             int32_t element) try {
    const std::span<char> storage = item ? LocateItem(*item, element) : std::span<char>();
    if (storage.empty())
        return false;
    const ItemType type = item->nGetType();
    const char* data = static_cast<const char*>(bytes);
    size_t size = data ? nNotNegative(length) : 0;
    // An 8-bit text may come without a length, as its terminator tells where it ends.
    if (data && length < 0 && bIsAnsiTextType(nValueTypeFromItemType(type))) {
        while (size < storage.size() && data[size] != '\0')
            ++size;
    }
    StoreItemData(storage, type, {data, size});
    return bSetPresent(item, true, element);
} catch (...) {
    return FailAtEdge(nullptr);
}

void CRecordImage::ReadRaw(void* buffer, const IItemDescription* item, int32_t element) const try {
    if (buffer && item)
        std::ranges::copy(ItemBytes(*item, element), static_cast<char*>(buffer));
} catch (...) {
    FailAtEdge(nullptr);
}

void CRecordImage::WriteValue(const IItemDescription* item, const CTypedValue& value, int32_t element) try {
    if (!item || bStoreValue(*item, value, element) || LocateItem(*item, element).empty())
        return;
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
    return WithDescription(
        item,
        [this](const auto& described, const CTypedValue& stored, int32_t place) {
            return bStoreDescribed(described, stored, place);
        },
        std::cref(value), element);
}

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
    IItemLink* link = bIsLinkedItemType(type) ? pLinkOf(item) : nullptr;
    if (type == ItemType::Decimal) {
        const int32_t digits = item.nGetIntegerDigits() + item.nGetScale();
        if (bFailed(value.nStoreNumeric(digits, item.nGetScale(), storage.data(), storage.size())))
            return false;
    } else if (link) {
        const int32_t size = type == ItemType::Linked1 ? int32_t{sizeof(int32_t)} : item.nGetSize();
        std::string bytes(nNotNegative(size), '\0');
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
    const auto isOf = [&](const RefusedValue& refused) {
        return refused.column == item.nGetColumnIndex() && (element < 0 || refused.element == element);
    };
    std::erase_if(m_refused.told, isOf);
    m_refused.hasUntold = m_refused.hasUntold && !isOf(m_refused.untold);
}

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
    if (!m_refused.told.empty())
        return &m_refused.told.front();
    return m_refused.hasUntold ? &m_refused.untold : nullptr;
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
    IItemLink* link = bIsLinkedItemType(type) && !data.empty() ? pLinkOf(item) : nullptr;
    if (link)
        ReadThroughLink(value, *link, data);
    else
        SetValueFromItemData(value, item, type, data);
}

// The read is too long for the compiler to put in line of its own accord, and a lambda takes the attribute
// only in this spelling.
[[gnu::always_inline]] inline void CRecordImage::ReadFrom(CTypedValue& value, const IItemDescription& item,
                                                          int32_t element) const {
    WithDescription(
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
