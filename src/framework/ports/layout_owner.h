// What a record layout needs of the record source that owns it.
#pragma once

#include "ov/ref.h"

namespace ov {

class CQueryDescription;
class CRecord;
class CRecordId;

// The record source is the one implementation, and outlives its layouts' use of it: it takes itself back
// from its own layout before it lets go of that. Called under the module lock.
class ILayoutOwner {
public:
    // Whether the source runs a query of the host, and one that it passes on unparsed.
    virtual bool bIsQuerySource() const = 0;
    virtual bool bIsUnparsedQuery() const = 0;
    // Lent until the source lets go of its layout; null when it runs no query of the host.
    virtual CQueryDescription* pGetQueryDescription() const = 0;
    // The identity of a record as it was read, to find it again by; for the caller to keep, and never null.
    // It views the record's own image, so it must not outlive the record.
    virtual Ref<CRecordId> pCreateRecordId(CRecord& record) const = 0;

protected:
    ~ILayoutOwner() = default;
};

}  // namespace ov
