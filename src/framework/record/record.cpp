/*
 * Copies, compares and reads the parts of one row in memory. A copy clones the parts that are
 * absent and overwrites those present, image first and ID last, since an ID may view the image of
 * its own record. A failed copy gives false and can leave some parts already replaced.
 */
#include "framework/record/record.h"

#include "framework/record/data_item.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"

namespace ov {

bool CRecord::bCopyPartsFrom(const CRecord& source, RecordParts parts, CErrorContext* errors) {
    if (&source == this)
        return true;
    m_status = source.m_status;
    if (parts.bHas(RecordPart::Image) && source.m_image) {
        if (m_image)
            m_image->CopyFrom(*source.m_image);
        else
            m_image = Ref<CRecordImage>(source.m_image->pClone());
        if (!m_image)
            return bReportOutOfMemory(errors);
    }
    if (parts.bHas(RecordPart::LargeValues) && !m_largeValues.bCopyFrom(source.m_largeValues, errors))
        return false;
    if (!parts.bHas(RecordPart::Id) || !source.m_id)
        return true;
    // Either way this record's image must be in place by now: a bytes ID set before the first
    // image would view nothing.
    if (m_id)
        return m_id->bAssign(*this, *source.m_id, errors);
    m_id = source.m_id->pCloneFor(*this, errors);
    return m_id || bReportOutOfMemory(errors);
}

Ref<CRecord> CRecord::pClone(RecordParts parts, CErrorContext* errors) const {
    Ref<CRecord> clone = MakeRef<CRecord>();
    return clone->bCopyFrom(*this, parts, errors) ? clone : nullptr;
}

// A record without an image equals nothing, not even itself. Status and ID play no part.
bool CRecord::bEquals(const CRecord& other, bool withLargeValues) const {
    return m_image && m_image->bEquals(other.m_image.Get()) &&
           (!withLargeValues || m_largeValues.bEquals(other.m_largeValues));
}

void CRecord::GetItemValue(CTypedValue& value, const CDataItem& item) const {
    if (m_image)
        m_image->ReadValueOrNull(value, item.GetDescription(), 0);
    else
        value.SetNull();
}

bool CRecord::bGetLargeValue(CTypedValue& value, size_t memoIndex) const {
    // An index without a buffer gives a null and still counts as success.
    if (const CItemValueBuffer* buffer = m_largeValues.pGetAt(memoIndex))
        return buffer->bGetValue(value);
    value.SetNullKeepType();
    return true;
}

}  // namespace ov
