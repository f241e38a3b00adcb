// What a record layout needs of the record source that owns it.
#pragma once

#include "ov/ref.h"

namespace ov {

class CQueryDescription;
class CRecord;
class CRecordId;

// The record source is the one implementation, and outlives its layout's use of it.
class ILayoutOwner {
public:
    // Whether the source runs a query of the host, and one that it passes on unparsed.
    virtual bool bIsQuerySource() const = 0;
    virtual bool bIsUnparsedQuery() const = 0;
    virtual CQueryDescription* pGetQueryDescription() const = 0;
    // The identity of a record as it was read, to find it again by.
    virtual Ref<CRecordId> pCreateRecordId(CRecord& record) const = 0;

protected:
    ~ILayoutOwner() = default;
};

}  // namespace ov
