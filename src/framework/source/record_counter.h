// Counting the records of a record source, and places in a key as thousandths of the count.
#pragma once

#include <cstdint>

#include "foundation/errors/site.h"
#include "framework/source/source_requests.h"

namespace ov {

class CItemDescription;
class CRecord;
class CRecordFilter;
class CRecordSource;

// Part of its source. The filter applies with ReadOption::BrowsedSet.
class CRecordCounter {
public:
    explicit CRecordCounter(CRecordSource& source) : m_source(source) {}
    CRecordCounter(const CRecordCounter&) = delete;
    CRecordCounter& operator=(const CRecordCounter&) = delete;

    bool bCountRecords(int64_t& count, ICursor* cursor, ReadOptions options);
    bool bCountAround(int64_t& count, CountKind kind, CItemDescription& key, const CRecord& record,
                      CRecordFilter* filter, CErrorContext* errors);
    bool bGetPositionPerMille(int32_t& perMille, TextView keyName);
    bool bMoveToPerMille(TextView keyName, int32_t perMille, ReadOptions options);

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    bool bCountRowsBefore(int64_t& count, ICursor& cursor);
    bool bCountFromCache(int64_t& count, ICursor* cursor, ReadOptions options);

    CRecordSource& m_source;
};

}  // namespace ov
