#pragma once

#include "framework/record/sql_data_item.h"

namespace ov {

class CAdoField;

// An item that saves its text as the fields of a recordset do.
class COleDbDataItem final : public CSqlDataItem {
public:
    using CSqlDataItem::CSqlDataItem;

    // Null for an item type that the OLE DB forms cannot hold.
    static Ref<CDataItem> pNewFor(IItemDescription& description);

    // A text is saved as the field saves one, without a terminator, and in the width that loading expects.
    bool bSaveToFile(TextView path, CErrorContext* errors) override;
};

// Writes the item's value into its column of a recordset. A new row gets no NULLs, so that the database's
// defaults apply, and an old one only what has changed. The field throws when the provider refuses; any
// other failure is recorded.
bool bWriteItemToField(CDataItem& item, CAdoField& field, bool isNewRow, CErrorContext* errors);

}  // namespace ov
