// What the framework needs of a position that the host has saved.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "ov/text_view.h"

namespace ov {

class ICursor;
class PinnedRow;

class ISavedPosition : public CRefObject {
public:
    // The key that it was saved for.
    virtual TextView pszGetName() const = 0;
    virtual void SetName(TextView name) = 0;
    // The cursor that saved itself here; null until one has.
    virtual ICursor* pGetSource() const = 0;

    // The row's number in the cursor's result; negative when unknown, or when that result is gone.
    virtual int64_t nGetRowNumber() const = 0;
    // The record that the cursor stood on.
    virtual const PinnedRow& GetRow() const = 0;
    // The source's current record, when that was another one: a record just added.
    virtual const PinnedRow& GetSecondRow() const = 0;
    virtual void PinSecondRow(const PinnedRow& row) = 0;
};

}  // namespace ov
