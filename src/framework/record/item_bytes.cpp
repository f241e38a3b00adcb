#include "framework/record/item_bytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/values/typed_value.h"

namespace ov {
namespace {

constexpr size_t kUnit = sizeof(char16_t);

bool bIsTerminatedAnsi(ItemType type) {
    using enum ItemType;
    return type == Text || type == Date || type == AltDate || type == Time;
}

void Fill(std::span<char> storage, ByteView data, size_t reserved) {
    const size_t size = std::min(data.size(), storage.size() - std::min(storage.size(), reserved));
    if (size > 0)
        std::memmove(storage.data(), data.data(), size);
    std::ranges::fill(storage.subspan(size), '\0');
}

}  // namespace

// Four units at a time while a whole word remains. A word holds a zero unit when one of its units, less one,
// borrows into its top bit while that unit's own top bit was clear. No unit below the first zero one can do
// that, so the lowest such bit marks the terminator; the units lie in the word from its low end up.
ByteView CutAtWideTerminator(ByteView bytes) {
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kOnes = 0x0001000100010001;
    constexpr uint64_t kTops = 0x8000800080008000;
    constexpr int kBitsPerUnit = 16;
    size_t size = 0;
    for (uint64_t word = 0; size + sizeof word <= bytes.size(); size += sizeof word) {
        std::memcpy(&word, bytes.data() + size, sizeof word);
        if (const uint64_t zeros = (word - kOnes) & ~word & kTops; zeros != 0)
            return bytes.substr(0, size + std::countr_zero(zeros) / kBitsPerUnit * kUnit);
    }
    while (size + kUnit <= bytes.size() && (bytes[size] != '\0' || bytes[size + 1] != '\0'))
        size += kUnit;
    return bytes.substr(0, size);
}

void StoreItemData(std::span<char> storage, ItemType type, ByteView data) {
    if (bIsTerminatedAnsi(type)) {
        Fill(storage, data.substr(0, data.find('\0')), 1);
    } else if (bIsWideTextItemType(type)) {
        Fill(storage, data.substr(0, data.size() - data.size() % kUnit), kUnit + storage.size() % kUnit);
    } else if (type == ItemType::VarBinary && storage.size() >= kLengthPrefixSize) {
        const auto length = static_cast<uint16_t>(
            std::min({data.size(), storage.size() - kLengthPrefixSize, size_t{UINT16_MAX}}));
        Fill(storage.subspan(kLengthPrefixSize), data.substr(0, length), 0);
        std::memcpy(storage.data(), &length, sizeof length);
    } else {
        Fill(storage, data, 0);
    }
}

ByteView ItemData(ByteView storage, ItemType type) {
    if (type == ItemType::VarBinary) {
        if (storage.size() < kLengthPrefixSize)
            return {};
        uint16_t length = 0;
        std::memcpy(&length, storage.data(), sizeof length);
        return storage.substr(kLengthPrefixSize, length);
    }
    if (bIsWideTextItemType(type))
        return CutAtWideTerminator(storage);
    if (bIsAnsiTextType(nValueTypeFromItemType(type)))
        return storage.substr(0, storage.find('\0'));
    return storage;
}

bool bSetValueData(CTypedValue& value, ValueType type, ByteView data) {
    value.SetData(type, data);
    const bool isShared =
        type == ValueType::RefText || type == ValueType::AnsiBuffer || type == ValueType::Binary;
    // A shared value's storage holds the address of its string's block, which a refused one leaves null.
    if (!isShared || data.empty() || value.Get<const void*>() != nullptr)
        return true;
    if (type == ValueType::Binary)
        return false;
    value.SetData(type == ValueType::RefText ? ValueType::UnicodeString : ValueType::AnsiString, data);
    return true;
}

void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ByteView data) {
    SetValueFromItemData(value, item, item.nGetType(), data);
}

void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ItemType type, ByteView data) {
    switch (type) {
        case ItemType::Decimal:
            value.SetNumeric(item.nGetIntegerDigits() + item.nGetScale(), item.nGetScale(), data);
            break;
        case ItemType::Linked1: value.SetData(ValueType::Int32, data); break;
        case ItemType::Linked2: value.SetData(ValueType::Binary, data); break;
        default: bSetValueData(value, nValueTypeFromItemType(type), data);
    }
}

size_t nKeyPartSize(const IItemDescription& component) {
    const auto capacity = static_cast<size_t>(std::max(component.nGetCapacity(kWholeItem), 0));
    switch (component.nGetType()) {
        case ItemType::WideText: return capacity * kUnit;
        case ItemType::VarBinary: return capacity + kLengthPrefixSize;
        default: return capacity;
    }
}

}  // namespace ov
