// Storing bytes and texts in a buffer. This runs for every text column of every row, so nothing is allocated
// for a short text, and a held string is reused.

#include <algorithm>

#include "foundation/text/text_bytes.h"
#include "foundation/text/text_cuts.h"
#include "foundation/time/date_time.h"
#include "framework/record/item_bytes.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

constexpr size_t kShortText = 256;       // Characters.
constexpr size_t kLongestCharacter = 4;  // Bytes in any code page.

// The digits that fill an 8-bit text item of that size, terminator included.
CWideString DigitsForSize(const CDateTime& moment, int32_t size) {
    switch (size) {
        case sizeof "HHMM": return moment.FormatHourMinute();
        case sizeof "HHMMSS": return moment.FormatTime();
        case sizeof "HHMMSScc":
        case sizeof "HHMMSSmmm": return moment.FormatTimeMs().Left(size - 1);
        default: return moment.FormatDateTime();
    }
}

}  // namespace

// In characters of that size, for a text type. Single characters and fixed texts have no terminator. In line
// for the wide text of every row.
[[gnu::always_inline]] inline size_t CItemValueBuffer::nTextRoom(ValueType type, size_t unit) const {
    const size_t units = static_cast<size_t>(m_capacity) / unit;
    if (type == ValueType::Char || type == ValueType::WideChar)
        return std::min<size_t>(units, 1);
    return units == 0 || nGetDescriptionItemType() == ItemType::FixedText ? units : units - 1;
}

// What the bytes can take of a value's data.
size_t CItemValueBuffer::nRoom() const {
    const ValueType type = eGetValueType();
    if (!bIsTextType(type))
        return static_cast<size_t>(m_capacity);
    const size_t unit = bIsWideTextType(type) ? sizeof(char16_t) : sizeof(char);
    return nTextRoom(type, unit) * unit;
}

void CItemValueBuffer::SetLengthPrefixed(ByteView bytes) {
    StoreItemData({m_bytes, nRoom()}, ItemType::VarBinary, bytes);
    MarkPresent();
}

bool CItemValueBuffer::bStoreInHeldValue(ByteView bytes, CErrorContext* errors) {
    // Bytes need a type, and are never taken for the address of a link's object.
    const ValueType type = m_value.bIsUntyped() ? ValueType::Binary : eDataTypeOf(eGetValueType());
    m_mode = Mode::Typed;
    m_value.SetData(type, bytes);
    const bool shared =
        type == ValueType::RefText || type == ValueType::AnsiBuffer || type == ValueType::Binary;
    return !shared || bytes.empty() || m_value.nGetDataSizeNoTerminator() > 0 || bReportOutOfMemory(errors);
}

bool CItemValueBuffer::bSetBytes(ByteView bytes, CErrorContext* errors) {
    if (!bHoldsBytes())
        return bStoreInHeldValue(bytes, errors);
    if (bIsLengthPrefixed())
        SetLengthPrefixed(bytes);
    else
        WriteBytes(bytes.substr(0, nBytesThatFit(bytes)));
    return true;
}

// A text is cut to the room, but not inside a character.
size_t CItemValueBuffer::nBytesThatFit(ByteView bytes) const {
    const size_t room = nRoom();
    if (bytes.size() <= room)
        return bytes.size();
    const ValueType type = eGetValueType();
    if (bIsWideTextType(type))
        return nWideBytesThatFit(bytes, room);
    return bIsAnsiTextType(type) ? nNarrowBytesThatFit(bytes, room, nGetCodePage()) : room;
}

bool CItemValueBuffer::bSetFromAnsiText(ByteView text, CErrorContext* errors) {
    if (bIsTextType(eGetValueType()))
        return bSetFromCodePageText(text, nGetCodePage(), errors);
    CTypedValue value;
    value.SetData(ValueType::AnsiBuffer, text);
    return value.GetAnsiText().size() == text.size() ? bSetFromValue(value, errors)
                                                     : bReportOutOfMemory(errors);
}

bool CItemValueBuffer::bSetFromCodePageText(ByteView text, CodePage codePage, CErrorContext* errors) {
    if (m_value.bIsAnsiText())
        return bSetBytes(text, errors);
    if (text.size() > kShortText)
        return bSetBytes(BytesOfText(WideFromNarrow(text, codePage)), errors);
    char16_t wide[kShortText];
    return bSetBytes(BytesOfText({wide, nNarrowToWide(text, codePage, wide)}), errors);
}

// The SQL functions read every column into a held text, the digits of a number included: that case comes
// first, and takes the shortest road.
bool CItemValueBuffer::bSetFromWideText(TextView text, CErrorContext* errors) {
    if (m_mode == Mode::Typed && eGetValueType() == ValueType::RefText) {
        m_value.SetText(text);
        return text.empty() || m_value.nGetDataSizeNoTerminator() > 0 || bReportOutOfMemory(errors);
    }
    // Each row of a wide text column goes from here straight into its bytes, as bSetBytes would store it.
    if (const ValueType type = eGetValueType(); bIsWideTextType(type) && bHoldsBytes()) {
        WriteBytes(BytesOfText(text.substr(0, nUnitsThatFit(text, nTextRoom(type, sizeof(char16_t))))));
        return true;
    }
    return bSetOtherWideText(text, errors);
}

// Apart from the two roads above, which then need no room for a value of their own.
bool CItemValueBuffer::bSetOtherWideText(TextView text, CErrorContext* errors) {
    if (bIsWideTextType(eGetValueType()))
        return bStoreInHeldValue(BytesOfText(text), errors);
    if (m_value.bIsAnsiText())
        return bStoreAsNarrow(text, errors);
    if (text.empty() && bHoldsBytes())
        return bSetBytes({}, errors);
    CTypedValue value;
    value.SetText(text);
    return value.GetWideText().size() == text.size() ? bSetFromValue(value, errors)
                                                     : bReportOutOfMemory(errors);
}

bool CItemValueBuffer::bStoreAsNarrow(TextView text, CErrorContext* errors) {
    const CodePage codePage = nGetCodePage();
    if (bHoldsBytes()) {
        // An empty span would only count. A text that does not fit answers 0, and leaves what did fit, which
        // may end inside a character.
        const std::span<char> room(m_bytes, nRoom());
        size_t size = room.empty() ? 0 : nWideToNarrow(text, codePage, room);
        if (size == 0 && !room.empty() && !text.empty()) {
            EndData(0);
            nWideToNarrow(text, codePage, room);
            size = codePage == kCodePageUtf8 ? nWholeUtf8Length({room.data(), room.size()}) : room.size();
        }
        EndData(size);
        return true;
    }
    if (text.size() > kShortText)
        return bSetBytes(NarrowFromWide(text, codePage), errors);
    char narrow[kShortText * kLongestCharacter];
    return bSetBytes({narrow, nWideToNarrow(text, codePage, narrow)}, errors);
}

bool CItemValueBuffer::bSetFromSystemTime(const com::SYSTEMTIME& time, CErrorContext* errors) {
    const CDateTime moment(time);
    if (nGetBoundItemType() == ItemType::Text)
        return bSetFromWideText(DigitsForSize(moment, m_capacity), errors);
    return bSetDateTimeValue(moment.ToDateTimeValue(), errors);
}

}  // namespace ov
