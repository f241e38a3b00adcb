// What the framework needs of a position that the host has saved. The cursor that it is the place of makes it
// (ICursorPosition::pSavePosition) and keeps it, so that the position goes back to that cursor on its own.
// Every operation is called under the module lock.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CErrorContext;
class ICursor;
class PinnedRow;

class ISavedPosition : public CRefObject {
public:
    // The key that it was saved for; a view of its own copy, valid until the next SetName.
    virtual TextView pszGetName() const = 0;
    virtual void SetName(TextView name) = 0;
    // The cursor that saved itself here, which the position keeps alive; never null.
    virtual ICursor* pGetSource() const = 0;
    // Puts that cursor back on the record, with the search and, as `options` ask, the filter that it had;
    // the caller makes it the source's current cursor first. False, with the error in `errors`, when the row
    // cannot be read again.
    virtual bool bRestore(RestoreOptions options, CErrorContext* errors) = 0;

    // The row's number in the cursor's result; negative when unknown, or once the cursor has dropped it.
    virtual int64_t nGetRowNumber() const = 0;
    // The record that the cursor stood on; empty when it stood on none. Both rows live as long as the
    // position, or until the second is pinned again.
    virtual const PinnedRow& GetRow() const = 0;
    // The source's current record, when that was another one: a record just added; empty otherwise.
    virtual const PinnedRow& GetSecondRow() const = 0;
    virtual void PinSecondRow(const PinnedRow& row) = 0;
};

}  // namespace ov
