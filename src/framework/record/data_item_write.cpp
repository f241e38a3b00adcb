#include "foundation/values/value_dump.h"
#include "foundation/values/value_operations.h"
#include "framework/record/data_item.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_image.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

// A text is saved with its terminator, which must not come back as its last character.
ByteView WithoutTerminator(ByteView text, ValueType type) {
    const ByteView terminator("\0\0", bIsWideTextType(type) ? sizeof(char16_t) : sizeof(char));
    if (text.size() % terminator.size() == 0 && text.ends_with(terminator))
        text.remove_suffix(terminator.size());
    return text;
}

}  // namespace

void CDataItem::SetPresent(bool present, int element) {
    CurrentImage().bSetPresent(m_description.Get(), present, element);
}

bool CDataItem::bStoreInBuffer(const CTypedValue& value, CErrorContext* errors) {
    if (!m_buffer || !m_buffer->bSetFromValue(value, errors))
        return false;
    SetPresent(!m_buffer->bIsNull());
    return true;
}

bool CDataItem::bSetValue(const CTypedValue& value, int element, CErrorContext* errors) {
    if (bIsMemo()) {
        DropMemoFile();
        return bStoreInBuffer(value, errors);
    }
    if (!CurrentImage().bStoreValue(*m_description, value, element)) {
        const OnItem names{m_description->pszGetBaseTable(), pszGetName()};
        return bReport({errors, pGetConnection()}, ErrorId::ValueDoesNotFitItem,
                       Site{SourceFile::RecordLayout, 3}, names, names.file, names.item,
                       DumpTypedValue(value));
    }
    SetBufferNull(!bIsPresent());
    return true;
}

bool CDataItem::bAssignValue(const CTypedValue& value, CErrorContext* errors) {
    return bIsMemo() ? bSetMemoValue(value, errors) : bStoreInBuffer(value, errors);
}

bool CDataItem::bSetMemoValue(const CTypedValue& value, CErrorContext* errors) {
    const bool empty =
        value.bIsNullOrUntyped() || (bAcceptsNullValue() && value.nGetDataSizeNoTerminator() == 0);
    m_memo.file.Empty();
    if (empty && !bHasOriginalValue()) {
        m_memo.changed = false;
        return bStoreInBuffer({}, errors);
    }
    const bool same = m_buffer->bIsNull()
                          ? empty
                          : !value.bIsNullOrUntyped() && bValuesEqual(m_buffer->GetHeldValue(), value);
    if (same && !m_memo.changed) {
        SetPresent(!m_buffer->bIsNull());
        return true;
    }
    if (!bStoreInBuffer(value, errors))
        return false;
    m_memo.changed = true;
    return true;
}

bool CDataItem::bPrepareWrite(CErrorContext* errors) {
    if (bIsComposite())
        return true;
    if (bIsMemo() && !bIsPresent())
        return bSetMemoValue({}, errors);
    if (bIsMemo())
        SetPresent(true);  // which also wipes a marker that the host's image may have carried
    else if (bIsNullInImage())
        return bSetValue({}, 0, errors);
    else
        SetBufferNull(false);
    return true;
}

void CDataItem::SetBufferNull(bool null) {
    if (m_buffer && null)
        m_buffer->ClearToNull();
    else if (m_buffer)
        m_buffer->MarkPresent();
}

// The host writes the image directly, behind the back of the buffer that is bound to it. A composite key has
// no buffer.
void CDataItem::SyncValueBufferNull(CErrorContext*) {
    if (m_buffer && !bIsMemo())
        SetBufferNull(bIsNullInImage());
}

bool CDataItem::bPrepareBoundValue(CErrorContext* errors, bool knownToHaveValue) {
    if (!knownToHaveValue || bIsComposite())
        SyncValueBufferNull(errors);
    else if (!bIsMemo())
        SetBufferNull(false);
    return m_buffer && m_buffer->bBeforeWrite(errors);
}

bool CDataItem::bCopyValueBuffer(const CItemValueBuffer* source, CErrorContext* errors) {
    DropMemoFile();
    if (!m_buffer || !m_buffer->bCopyFrom(source, errors))
        return false;
    SetPresent(!m_buffer->bIsNull());
    return true;
}

void CDataItem::DropMemoFile() {
    m_memo.file.Empty();
    m_memo.changed = false;
}

bool CDataItem::bAssignFromFile(TextView path) {
    if (!bIsMemo())
        return false;
    m_memo = {path, true};
    m_buffer->ClearToNull();
    SetPresent(bHasMemoFile());
    return true;
}

// The file's bytes become the data of the item's own kind of value, as saving writes that data.
bool CDataItem::bLoadMemoFile(CErrorContext* errors) {
    if (!bHasMemoFile() || !m_buffer->bIsNull())
        return true;
    CTypedValue content;
    if (!LoadFileIntoValue(content, m_memo.file, FileContent::Binary, errors))
        return false;
    const ValueType type = nGetValueType();
    if (type == ValueType::Binary) {
        m_buffer->SetValue(content);
        return true;
    }
    // A text that memory cannot hold must not pass for an empty one at the next read.
    if (m_buffer->bSetBytes(WithoutTerminator(content.GetBytes(), type), errors))
        return true;
    m_buffer->ClearToNull();
    return false;
}

bool CDataItem::bSaveToFile(TextView path, CErrorContext* errors) {
    CTypedValue value;
    if (!bGetValue(value, 0, errors))
        return false;
    if (value.bIsNull())
        value.Clear();
    else if (bHasMemoFile())  // a copy of the file, without the terminator that a text is saved with
        value.SetData(ValueType::Binary, m_buffer->GetBytes());
    return SaveValueToFile(value, path, errors);
}

}  // namespace ov
