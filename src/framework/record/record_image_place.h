// Where an item lies in a record image, and where its present bit does. The image's life, its writes and its
// reads share these, and each has them in line: every row's copy, read and write goes through them.
#pragma once

#include <algorithm>
#include <cstddef>

#include "framework/description/item_description.h"
#include "framework/record/item_bytes.h"
#include "framework/record/record_image.h"
#include "ov/item_link.h"

namespace ov {
namespace image {

constexpr size_t kBitsPerByte = 8;
constexpr ByteView kNullMemoMarker = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

inline size_t nNotNegative(int32_t number) {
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

}  // namespace image

// Every read and write of a value starts here, so it is always in line: a call and its saved registers would
// cost as much again.
template <class Item>
[[gnu::always_inline]] inline ByteView CRecordImage::BytesOf(const Item& item, int32_t element) const {
    if (element > 0 && element >= item.nGetDimension())
        return {};
    const int32_t offset = item.nGetOffset(std::max(element, 0));
    const size_t size = image::nNotNegative(element < 0 ? item.nGetTotalSize() : item.nGetSize());
    const size_t start = m_bitmapSize + image::nNotNegative(offset);
    if (offset < 0 || start > m_block.size() || size > m_block.size() - start)
        return {};
    return {m_block.data() + start, size};
}

template <class Item>
[[gnu::always_inline]] inline std::span<char> CRecordImage::LocateItem(const Item& item, int32_t element) {
    const ByteView bytes = BytesOf(item, element);
    return {const_cast<char*>(bytes.data()), bytes.size()};
}

template <class Item>
inline void CRecordImage::SetBit(const Item& item, bool present) {
    const image::Bit bit(item);
    if (bit.byte < m_bitmapSize) {
        char& byte = m_block[bit.byte];
        byte = static_cast<char>(present ? byte | bit.mask : byte & ~bit.mask);
    }
}

// In line, as each write knows whether it sets a value or takes it away.
template <class Item>
[[gnu::always_inline]] inline void CRecordImage::SetPresence(const Item& item, bool present,
                                                             int32_t element) {
    ForgetRefusal(item, element);
    SetBit(item, present);
    if (item.bIsMemo())
        StoreItemData(LocateItem(item, element), item.nGetType(),
                      present ? ByteView() : image::kNullMemoMarker);
    else if (!present)
        std::ranges::fill(LocateItem(item, element), '\0');
}

}  // namespace ov
