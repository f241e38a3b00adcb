#pragma once

#include "framework/record/data_item.h"

namespace ov {

// An item whose value comes from the column of the same position in a cursor's result.
class CSqlDataItem : public CDataItem {
public:
    using CDataItem::CDataItem;

    bool bFetchFromQuery(ICursor& query, CErrorContext* errors) override;
};

}  // namespace ov
