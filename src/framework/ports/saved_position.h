// What the framework needs of a position that the host has saved. The record source makes it and keeps it
// for the host; a cursor of the same access method fills it. Every operation runs under the module lock.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "ov/text_view.h"

namespace ov {

class ICursor;
class PinnedRow;

class ISavedPosition : public CRefObject {
public:
    // The key that it was saved for; a view of its own copy, valid until the next SetName.
    virtual TextView pszGetName() const = 0;
    virtual void SetName(TextView name) = 0;
    // The cursor that saved itself here, which the position holds; null until one has.
    virtual ICursor* pGetSource() const = 0;

    // The row's number in the cursor's result; negative when unknown, or once the cursor has dropped it.
    virtual int64_t nGetRowNumber() const = 0;
    // The record that the cursor stood on, or else the source's stored one, pinned by the position; empty for
    // neither. Valid until a cursor saves here again.
    virtual const PinnedRow& GetRow() const = 0;
    // The source's current record, when that was another one: a record just added. Empty until pinned;
    // valid until pinned again. PinSecondRow takes a pin of its own.
    virtual const PinnedRow& GetSecondRow() const = 0;
    virtual void PinSecondRow(const PinnedRow& row) = 0;
};

}  // namespace ov
