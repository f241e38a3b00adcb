#pragma once

#include "foundation/ref_object.h"
#include "framework/record/large_value_array.h"
#include "framework/record/record_id.h"
#include "framework/record/record_image.h"
#include "ov/flags.h"
#include "ov/ref.h"

namespace ov {

class CDataItem;

enum class RowStatus : uint8_t { Live = 0, Deleted = 128 };

enum class RecordPart { Image = 1, LargeValues = 2, Id = 4 };
using RecordParts = Flags<RecordPart>;
inline constexpr RecordParts kImageAndId{RecordPart::Image, RecordPart::Id};
inline constexpr RecordParts kWholeRecord = kImageAndId | RecordPart::LargeValues;

// One row in memory. A new record has no parts; it gets them from the first copy into it, and later
// copies overwrite them in place without allocating.
class CRecord final : public CRefObject {
public:
    CRecord() = default;
    explicit CRecord(Ref<CRecordImage> image) : m_image(std::move(image)) {}

    CRecordImage* pGetImage() const { return m_image.Get(); }
    CRecordId* pGetId() const { return m_id.Get(); }
    void SetId(Ref<CRecordId> id) { m_id = std::move(id); }
    CLargeValueArray& GetLargeValues() { return m_largeValues; }
    const CLargeValueArray& GetLargeValues() const { return m_largeValues; }
    RowStatus eGetStatus() const { return m_status; }
    void SetStatus(RowStatus status) { m_status = status; }

    // The status is copied whatever the parts. Every row that a cursor reads is copied whole twice, between
    // records that have all their parts by then. That case is in line in each caller, as a call and its saved
    // registers would cost as much as the rest of it, and does just what the general one does.
    [[gnu::always_inline]] bool bCopyFrom(const CRecord& source, RecordParts parts, CErrorContext* errors) {
        if (parts != kWholeRecord || !m_image || !source.m_image || !m_id || !source.m_id || &source == this)
            [[unlikely]]
            return bCopyPartsFrom(source, parts, errors);
        m_status = source.m_status;
        m_image->CopyFrom(*source.m_image);
        // An ID of the image's bytes views the record's own image, which the copy left where it was.
        return m_largeValues.bCopyFrom(source.m_largeValues, errors) &&
               (m_id->nGetKind() == RecordIdKind::Bytes || m_id->bAssign(*this, *source.m_id, errors));
    }
    Ref<CRecord> pClone(RecordParts parts, CErrorContext* errors) const;
    bool bEquals(const CRecord& other, bool withLargeValues) const;

    // An item without a value gives a null.
    void GetItemValue(CTypedValue& value, const CDataItem& item) const;
    bool bGetLargeValue(CTypedValue& value, size_t memoIndex) const;

private:
    bool bCopyPartsFrom(const CRecord& source, RecordParts parts, CErrorContext* errors);

    Ref<CRecordImage> m_image;
    CLargeValueArray m_largeValues;
    Ref<CRecordId> m_id;
    RowStatus m_status = RowStatus::Live;
};

}  // namespace ov
