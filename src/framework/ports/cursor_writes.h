// What the framework needs of a cursor for the writes of its record source.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class ICursorWrites {
public:
    ICursorWrites(const ICursorWrites&) = delete;
    ICursorWrites& operator=(const ICursorWrites&) = delete;

    // The automatic identifier that a written statement gave the record.
    virtual bool bFetchAutoId(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bStoreAutoIdInRecord(WriteOptions options, CErrorContext* errors) = 0;

protected:
    ICursorWrites() = default;
    ~ICursorWrites() = default;
};

}  // namespace ov
