// Counting the records of a record source, and places in a key as thousandths of the count.
#pragma once

#include <cstdint>

#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CItemDescription;
class CRecord;
class CRecordFilter;

// Part of its source. The filter applies with ReadOption::BrowsedSet.
class CRecordCounter : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    bool bCountRecords(int64_t& count, ICursor* cursor, ReadOptions options);
    bool bCountAround(int64_t& count, CountKind kind, CItemDescription& key, const CRecord& record,
                      CRecordFilter* filter, CErrorContext* errors);
    bool bGetPositionPerMille(int32_t& perMille, TextView keyName);
    bool bMoveToPerMille(TextView keyName, int32_t perMille, ReadOptions options);

private:
    bool bCountRowsBefore(int64_t& count, ICursor& cursor);
    bool bCountFromCache(int64_t& count, ICursor* cursor, ReadOptions options);
};

}  // namespace ov
