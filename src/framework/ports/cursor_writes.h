// What the framework needs of a cursor for the writes of its record source.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

// A face of its cursor (ICursor::Writes()), which lives as long as the cursor. Called by the record source
// that owns the cursor, under the module lock.
class ICursorWrites {
public:
    ICursorWrites(const ICursorWrites&) = delete;
    ICursorWrites& operator=(const ICursorWrites&) = delete;

    // After a written INSERT has run: the layout's automatic identifier, where the database numbered it,
    // takes the largest of its column. True, doing nothing, where there is none or the host gave it.
    virtual bool bFetchAutoId(WriteOptions options, CErrorContext* errors) = 0;
    // After a written UPDATE has run: the identifier's value is set again, so that the record holds it as
    // written. True, doing nothing, as above.
    virtual bool bStoreAutoIdInRecord(WriteOptions options, CErrorContext* errors) = 0;

    // Writes on the result itself, for a record source that writes there and not through statements. The
    // record source has put the cursor on the record (but for an add, which opens a result of its own when
    // the cursor has none), and afterwards tells every cursor, cache and index.
    virtual bool bAddRecord(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bWriteRecordAtPosition(WriteOptions options, CErrorContext* errors) = 0;
    // A record that is already deleted succeeds at once.
    virtual bool bDeleteCurrentRecord(CErrorContext* errors) = 0;

protected:
    ICursorWrites() = default;
    ~ICursorWrites() = default;
};

}  // namespace ov
