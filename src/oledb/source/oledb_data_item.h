#pragma once

#include "framework/record/sql_data_item.h"

namespace ov {

class CAdoField;

// An item that can also write its value into its column of a recordset.
class COleDbDataItem final : public CSqlDataItem {
public:
    using CSqlDataItem::CSqlDataItem;

    // Every item that the driver makes is one of these.
    static COleDbDataItem& From(CDataItem& item) { return static_cast<COleDbDataItem&>(item); }

    // A new row gets no NULLs, so that the database's defaults apply, and an old one only what has changed.
    // The field throws when the provider refuses; any other failure is recorded.
    bool bWriteToField(CAdoField& field, bool isNewRow, CErrorContext* errors);

    // A text is saved as the field saves one, without a terminator, and in the width that loading expects.
    bool bSaveToFile(TextView path, CErrorContext* errors) override;

private:
    bool bWriteLongValue(CAdoField& field, CErrorContext* errors);
};

}  // namespace ov
