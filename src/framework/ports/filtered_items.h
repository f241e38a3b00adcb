// What a query needs of the records that it filters: their items, as its condition names them.
#pragma once

#include "foundation/ref_object.h"
#include "ov/text_view.h"

namespace ov {

class CDataItem;

// The record layout is the one implementation.
class IFilteredItems : public CRefObject {
public:
    // Null when no item has that name.
    virtual CDataItem* pFindItemByName(TextView name) const = 0;
};

}  // namespace ov
