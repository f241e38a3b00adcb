#include "oledb/source/oledb_data_item.h"

#include "oledb/ado/ado_field.h"
#include "oledb/ado/variant_value_buffer.h"

namespace ov {

bool COleDbDataItem::bWriteToField(CAdoField& field, bool isNewRow, CErrorContext* errors) {
    if (isNewRow ? bIsNullValue(errors) : !bIsModified(errors))
        return true;
    if (bIsLongBinaryItemType(nGetType()))
        return bWriteLongValue(field, errors);

    // A text memo that was given a file has no value until it is read.
    if (CTypedValue loaded; !pszGetMemoFile().empty() && !bGetWholeValue(loaded, errors))
        return false;
    if (!bPrepareBoundValue(errors))
        return false;
    field.SetValue(CVariantValueBuffer::From(*pGetValueBuffer()).GetVariant());
    return true;
}

bool COleDbDataItem::bWriteLongValue(CAdoField& field, CErrorContext* errors) {
    if (!pszGetMemoFile().empty()) {
        field.LoadFromFile(pszGetMemoFile());
        return true;
    }
    CTypedValue value;
    if (!bGetWholeValue(value, errors))
        return false;
    field.SetLongValue(value);
    return true;
}

bool COleDbDataItem::bSaveToFile(TextView path, CErrorContext* errors) {
    if (!pszGetMemoFile().empty() || bIsLongBinaryItemType(nGetType()))
        return CSqlDataItem::bSaveToFile(path, errors);
    CTypedValue text;
    if (!bGetWholeValue(text, errors))
        return false;
    if (text.bIsNullOrUntyped())
        text.SetUnicodeString({});
    CTypedValue bytes;
    bytes.SetData(ValueType::BufferRef, text.GetBytes());
    return SaveValueToFile(bytes, path, errors);
}

}  // namespace ov
