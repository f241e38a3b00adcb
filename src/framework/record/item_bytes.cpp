/*
 * Moves data between typed values and the fixed-size storages that hold them. StoreItemData fills
 * a storage according to the item type, and ItemData finds the data in it again, dropping the
 * terminator or length prefix that storing added. SetValueFromItemData then makes a value of that
 * data, through bSetValueData for other than decimals and linked items. The functions share no
 * state: the two directions agree only as long as both treat an item type alike.
 */
#include "framework/record/item_bytes.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/host/host_services.h"
#include "foundation/text/text_cuts.h"
#include "foundation/values/typed_value.h"

namespace ov {
namespace {

constexpr size_t kUnit = sizeof(char16_t);

bool bIsTerminatedAnsi(ItemType type) {
    using enum ItemType;
    return type == Text || type == Date || type == AltDate || type == Time;
}

size_t nRoomBefore(std::span<char> storage, size_t reserved) {
    // The clamp keeps the unsigned subtraction from wrapping: an empty storage with 1 byte
    // reserved has room 0, not a huge one.
    return storage.size() - std::min(storage.size(), reserved);
}

// The reserved bytes only limit the copy. The zeros written after it cover them too, and so form
// the terminator.
void Fill(std::span<char> storage, ByteView data, size_t reserved) {
    const size_t size = std::min(data.size(), nRoomBefore(storage, reserved));
    // An empty view may hold a null pointer, which memmove must not be given even for zero bytes.
    if (size > 0)
        std::memmove(storage.data(), data.data(), size);
    // Must follow the move: data lying further on in the same storage would otherwise be wiped
    // before it is copied.
    std::ranges::fill(storage.subspan(size), '\0');
}

// The host's 8-bit texts are in its code page, which is asked only when a cut falls inside a character.
ByteView HostTextThatFits(ByteView text, size_t room) {
    // The first byte left out decides. Unless it looks like a UTF-8 continuation byte, the text
    // goes back whole and Fill makes the cut.
    if (text.size() <= room || !bIsUtf8Continuation(text[room]))
        return text;
    return text.substr(0, nNarrowBytesThatFit(text, room, nGetHostCodePage()));
}

}  // namespace

// Eight units at a time, each step a window of the storage: the last may go back over units already seen,
// none of them zero, so as to end where the storage's last whole unit does. Both builds have SSE2.
ByteView CutAtWideTerminator(ByteView bytes) {
    constexpr size_t kStep = sizeof(__m128i);
    // An odd last byte is no unit and is left out: 7 bytes are searched as 6.
    const size_t end = bytes.size() - bytes.size() % kUnit;
    // A 16-byte load would read past the end of anything shorter, so short texts go unit by unit.
    if (end < kStep) {
        size_t size = 0;
        while (size < end && (bytes[size] != '\0' || bytes[size + 1] != '\0'))
            size += kUnit;
        return {bytes.data(), size};
    }
    // With 22 bytes the windows start at 0 and then at min(16, 6) = 6, so the second ends exactly
    // at 22.
    for (size_t start = 0;; start = std::min(start + kStep, end - kStep)) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + start));
        // Both bytes of each zero unit, the lowest address at the lowest bit.
        const auto zeros =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, _mm_setzero_si128())));
        // A zero unit sets two neighbouring bits, so the lowest set bit is its byte offset: if the
        // window's third unit is the first zero one, bits 4 and 5 are set and 4 is added to start.
        if (zeros != 0)
            return {bytes.data(), start + std::countr_zero(zeros)};
        if (start + kStep == end)
            return {bytes.data(), end};
    }
}

void StoreItemData(std::span<char> storage, ItemType type, ByteView data) {
    if (bIsTerminatedAnsi(type)) {
        // Data stops at its first zero, as ItemData would stop there when reading. Without a zero,
        // all of it is taken.
        Fill(storage, HostTextThatFits(data.substr(0, data.find('\0')), nRoomBefore(storage, 1)), 1);
    } else if (bIsWideTextItemType(type)) {
        const ByteView units = data.substr(0, data.size() - data.size() % kUnit);
        // An odd storage also gives up its last byte: of 11 bytes, 3 are reserved and 8 remain,
        // room for four units.
        const size_t room = nRoomBefore(storage, kUnit + storage.size() % kUnit);
        Fill(storage, units.substr(0, nWideBytesThatFit(units, room)), 0);
    } else if (type == ItemType::VarBinary && storage.size() >= kLengthPrefixSize) {
        // A storage of 12 bytes takes 10 of 20 data bytes. The UINT16_MAX limit keeps the cast
        // from dropping high bits.
        const auto length = static_cast<uint16_t>(
            std::min({data.size(), storage.size() - kLengthPrefixSize, size_t{UINT16_MAX}}));
        // The data moves before the length is written, which could otherwise overwrite data that
        // starts at the front of this storage.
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
        // A stored length beyond the end is cut by substr: 50 in a storage of 12 bytes yields 10.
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
    // The value now has another type than the one asked for, so callers must take the type from
    // the value itself.
    value.SetData(type == ValueType::RefText ? ValueType::UnicodeString : ValueType::AnsiString, data);
    return true;
}

void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ByteView data) {
    SetValueFromItemData(value, item, item.nGetType(), data);
}

void SetValueFromItemData(CTypedValue& value, const IItemDescription& item, ItemType type, ByteView data) {
    switch (type) {
        case ItemType::Decimal:
            // The first argument is the total number of digits: 5 integer digits with scale 2 give
            // 7 and 2.
            value.SetNumeric(item.nGetIntegerDigits() + item.nGetScale(), item.nGetScale(), data);
            break;
        case ItemType::Linked1: value.SetData(ValueType::Int32, data); break;
        case ItemType::Linked2: value.SetData(ValueType::Binary, data); break;
        default: bSetValueData(value, nValueTypeFromItemType(type), data);
    }
}

size_t nKeyPartSize(const IItemDescription& component) {
    // A negative capacity counts as 0, since the cast would turn it into a huge size.
    const auto capacity = static_cast<size_t>(std::max(component.nGetCapacity(kWholeItem), 0));
    switch (component.nGetType()) {
        case ItemType::WideText: return capacity * kUnit;
        case ItemType::VarBinary: return capacity + kLengthPrefixSize;
        default: return capacity;
    }
}

}  // namespace ov
