// What a cursor's back end may ask of the SQL cursor that owns it.
#pragma once

#include <cstdint>

namespace ov {

class CErrorContext;
class CRecordLayout;
class CSqlResult;
class ICursor;

// The cursor is the one implementation. It makes its back end, hands it this, and outlives it; every
// operation runs under the module lock that the cursor's own caller holds. None may be called from the back
// end's constructor, when the cursor's parts are not made yet, but Cursor() itself.
class IBackendOwner {
public:
    // The cursor as the framework sees it: its key, its access, its statement and its faces. It lives as long
    // as the back end; the items of a row read their columns through it.
    virtual ICursor& Cursor() = 0;
    // The back end runs its statements in this result from now on; the cursor keeps a count of it, to
    // describe its columns, and resets it whenever the result is closed.
    virtual void AdoptResult(CSqlResult& result) = 0;
    // The row that a write reaches, from 0: with a record cache the cache's (also under an index), else the
    // result's; kNoRow when the cursor stands on none.
    virtual int64_t nGetRowPosition() const = 0;
    // Whether the record that the cursor stands on has been deleted.
    virtual bool bIsOnDeletedRecord() const = 0;
    // For an add when the cursor has no result to write on: it lets go of its result, stays on its record,
    // and attaches a SELECT of the source's table or query that holds as few rows as it can, for the back end
    // to run. `oneRecord` tells whether the back end may limit it to one row. False, reported, when none can
    // be written.
    virtual bool bAttachSelectForAdd(bool& oneRecord, CErrorContext* errors) = 0;
    // Requires an open result on a row. Every item of the layout takes its value from it, each asking the
    // cursor for its own column: for a back end that cannot read the row at once.
    virtual bool bReadEachItem(const CRecordLayout& layout, CErrorContext* errors) = 0;

protected:
    ~IBackendOwner() = default;
};

}  // namespace ov
