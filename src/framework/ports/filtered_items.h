// What a query needs of the records that it filters: their items, as its condition names them.
#pragma once

#include "foundation/ref_object.h"
#include "ov/text_view.h"

namespace ov {

class CDataItem;

// The record layout is the one implementation; the query that it is bound to holds it. Called under the
// module lock.
class IFilteredItems : public CRefObject {
public:
    // The first item of that name, whatever its case; lent, as the layout holds its items for its life.
    // Null when no item has that name.
    virtual CDataItem* pFindItemByName(TextView name) const = 0;
};

}  // namespace ov
