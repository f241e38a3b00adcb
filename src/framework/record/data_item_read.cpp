/*
 * Reads an item's value and judges whether it is there, counts as NULL, was modified or equals a
 * sought one. A composite key is put together from its components, a memo comes from its value
 * buffer once its file is loaded, and other items are read from the current image. Tests of
 * content for NULL end in bValueCountsAsNull, which also judges the sought value of a comparison.
 * The item must be attached, because the images are reached through m_owner without a check.
 */
#include <algorithm>

#include "foundation/text/format.h"
#include "foundation/text/wide_string_builder.h"
#include "foundation/values/value_operations.h"
#include "framework/ports/connection.h"
#include "framework/record/data_item.h"
#include "framework/record/item_bytes.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

// Text that starts with a NUL counts as empty whatever follows; a value that cannot be converted
// to text does not.
bool bReadsAsEmptyText(const CTypedValue& value) {
    if (value.bIsWideText())
        return value.GetWideText().empty() || value.GetWideText().front() == 0;
    if (value.bIsAnsiText())
        return value.GetAnsiText().empty() || value.GetAnsiText().front() == 0;
    CTypedValue text;
    return bSucceeded(value.nConvertTo(ValueType::UnicodeString, text)) && text.GetWideText().empty();
}

bool bSameForm(const CTypedValue& a, const CTypedValue& b) {
    return a.eGetType() == b.eGetType() || (a.bIsAnsiText() && b.bIsAnsiText()) ||
           (a.bIsWideText() && b.bIsWideText());
}

// Only the item's side may be longer. For an exact match its surplus must be zero bytes: "ab"
// followed by two zero bytes matches "ab" but "abc" does not, while as a prefix "ab" finds both.
bool bBytesMatch(ByteView own, ByteView sought, Match match) {
    return own.starts_with(sought) &&
           (match == Match::Prefix || own.find_first_not_of('\0', sought.size()) == ByteView::npos);
}

CWideString DumpText(const CTypedValue& value, bool explain) {
    if (value.bIsNull())
        return explain ? u"NULL" : u"";
    if (explain && value.eGetType() == ValueType::Binary)
        return DumpTypedValue(value, DumpDetail::Full);
    if (CTypedValue text; value.nConvertTo(ValueType::UnicodeString, text) == ResultCode::Ok)
        return text.GetWideText();
    if (!explain)
        return {};
    return Format(u"IMPOSSIBLE TEXT CONVERSION (KS Type=%d, Data Size=%d)",
                  static_cast<int32_t>(value.eGetType()), value.nGetDataSize());
}

}  // namespace

CRecordImage& CDataItem::CurrentImage() const {
    return *m_owner->pGetCurrentImage();
}

CRecordImage& CDataItem::SavedImage() const {
    return *m_owner->pGetSavedRecord()->pGetImage();
}

bool CDataItem::bIsPresent() const {
    return CurrentImage().bIsPresent(m_description.Get(), 0);
}

void* CDataItem::pGetCurrentData() const {
    return CurrentImage().pGetItemData(m_description.Get(), 0);
}

bool CDataItem::bGetValue(CTypedValue& value, int element, CErrorContext* errors) {
    if (bIsComposite())
        return bGetCompositeValue(value, errors);
    if (bIsMemo())
        return bLoadMemoFile(errors) && m_buffer->bGetValue(value);
    CurrentImage().ReadValueOrNull(value, *m_description, element);
    return true;
}

bool CDataItem::bGetCompositeValue(CTypedValue& value, CErrorContext* errors) {
    std::string bytes;
    for (const Ref<CDataItem>& component : m_components) {
        const IItemDescription& description = component->GetDescription();
        const ItemType type = description.nGetType();
        if (!component->bLoadMemoFile(errors))
            return false;
        const ByteView data = description.bIsMemo() ? component->m_buffer->GetBytes()
                                                    : ItemData(CurrentImage().ItemBytes(description), type);
        // Each part takes nKeyPartSize bytes, zeroed by resize before the data goes in: parts of 4
        // and 10 bytes start at 0 and 4 and make 14.
        const size_t start = bytes.size();
        bytes.resize(start + nKeyPartSize(description));
        StoreItemData(std::span(bytes).subspan(start),
                      type == ItemType::VarBinary ? type : ItemType::FixedBinary, data);
    }
    return bSetValueData(value, ValueType::Binary, bytes) || bReportOutOfMemory(errors);
}

void CDataItem::GetOriginalValue(CTypedValue& value, int element) const {
    SavedImage().ReadValueOrNull(value, *m_description, element);
}

bool CDataItem::bHasOriginalValue() const {
    return SavedImage().bIsPresent(m_description.Get(), 0);
}

bool CDataItem::bHasValue(CErrorContext* errors) {
    if (bIsComposite())
        return std::ranges::any_of(m_components, [&](const auto& part) { return part->bHasValue(errors); });
    // A file still to be read counts as a value without being loaded.
    if (bIsMemo())
        return bHasMemoFile() || !m_buffer->bIsNull();
    return !bIsNullInImage();
}

// For a composite, bHasValue is content with one component, so all are asked here: parts 5 and
// NULL have a value, but not a unique one. An item without components passes all_of.
bool CDataItem::bHasUniqueValue(CErrorContext* errors) {
    return bIsUniqueKey() && bHasValue(errors) &&
           std::ranges::all_of(m_components, [&](const auto& part) { return part->bHasValue(errors); });
}

bool CDataItem::bIsNullValue(CErrorContext*) {
    // A pending file keeps the buffer from being judged, since its content is not in there yet.
    if (bIsMemo())
        return !bIsPresent() || (!bHasMemoFile() && bBufferCountsAsNull(*m_buffer));
    return bIsNullInImage();
}

bool CDataItem::bIsNullInImage() const {
    if (!bIsPresent())
        return true;
    // Most items cannot count as NULL while present, and are spared the reading of their value.
    if (!m_nullForms.bEmptyDateIsNull() && !(m_nullForms.bHangsOnEmptyRule() && bEmptyIsNull()))
        return false;
    CTypedValue value;
    CurrentImage().ReadStoredValue(value, *m_description, 0);
    return bValueCountsAsNull(value);
}

bool CDataItem::bValueCountsAsNull(const CTypedValue& value) const {
    if (value.bIsNull())
        return true;
    const bool emptyIsNull = m_nullForms.bHangsOnEmptyRule() && bEmptyIsNull();
    // Without the date or empty-text rule, only a value of zero bytes can count as NULL, and only
    // for a binary type on a connection that stores empty as NULL.
    if (!m_nullForms.bEmptyTextIsNull(emptyIsNull))
        return m_nullForms.bNoBytesIsNull(emptyIsNull) && value.nGetDataSizeNoTerminator() == 0;
    if (value.eGetType() == ValueType::DateTime)
        return value.Get<CPackedDateTime>() == CPackedDateTime();
    // An empty text for a Text item whose column refuses NULL stays a value, as the column can
    // hold it. For a Date item over a Date column it counts as NULL even then, because no empty
    // form could be stored instead.
    return bReadsAsEmptyText(value) && (bAcceptsNullValue() || !m_nullForms.bCanHoldEmpty());
}

bool CDataItem::bBufferCountsAsNull(const CItemValueBuffer& buffer) const {
    CTypedValue value;
    return buffer.bIsNull() || !buffer.bGetValue(value) || bValueCountsAsNull(value);
}

bool CDataItem::bIsModified(CErrorContext* errors) {
    if (bIsComposite())
        return std::ranges::any_of(m_components, [&](const auto& part) { return part->bIsModified(errors); });
    if (bIsMemo())
        return m_memo.changed;
    // Presence is compared as well, since equal bytes cannot tell NULL from a value.
    return bHasValue(errors) != bHasOriginalValue() ||
           CurrentImage().ItemBytes(*m_description) != SavedImage().ItemBytes(*m_description);
}

bool CDataItem::bValueEquals(const CTypedValue& value, Match match, CErrorContext* errors) {
    // A sought value that the database would store as NULL, such as the empty date, is sought as NULL
    // there, and so finds just the rows without a value here too, however short a prefix it is.
    const bool soughtIsNull = value.bIsNull() || (!bIsComposite() && bValueCountsAsNull(value));
    if (!bIsComposite() && !bHasValue(errors))
        return soughtIsNull;
    CTypedValue own;
    if (soughtIsNull || !bGetValue(own, 0, errors))
        return false;
    const bool soughtIsText = bIsTextType(value.eGetType());
    // The host's equality knows no prefixes, so both sides must first be text of one width.
    if (match == Match::Prefix && soughtIsText && !bSameForm(own, value) &&
        (bIsTextType(own.eGetType()) || own.eGetType() == ValueType::DateTime))
        own.nChangeType(value.bIsWideText() ? ValueType::UnicodeString : ValueType::AnsiString);

    // Numeric values and linked items go to bValuesEqual, where even a prefix match needs the
    // whole value to be equal.
    const bool hasBytes = own.eGetType() != ValueType::Numeric && !bIsLinkedItemType(nGetType());
    // An ANSI "Berlin" sought by the wide prefix "Ber" was widened above, so 6 bytes are compared
    // with the start of its 12. A composite has only bytes, so sought text is matched against them
    // as it stands.
    if (hasBytes && (bSameForm(own, value) || (bIsComposite() && soughtIsText)))
        return bBytesMatch(own.GetBytes(), value.GetBytes(), match);
    return bValuesEqual(own, value);
}

bool CDataItem::bDump(CWideStringBuilder& text, bool withName, CErrorContext* errors) {
    CTypedValue value;
    const bool read = bGetValue(value, 0, errors);
    text.Empty();
    if (withName)
        text << u"<" << pszGetName() << u"> = <";
    // After a failed read the error wording appears only with the name; otherwise the text stays
    // empty and the return value alone tells.
    if (read)
        text << DumpText(value, withName);
    if (withName)
        text << (read ? u">" : u"ERROR RETRIEVING VALUE>>");
    return read;
}

}  // namespace ov
