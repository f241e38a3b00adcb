/*
 * Carries an item's value out to a recordset field or a file. bWriteItemToField has two roads:
 * long binary items, and items whose buffer has no VARIANT, go whole through bWriteLongValue,
 * while the rest are prepared in their bound buffer and handed over as its VARIANT. A failed step
 * of the item returns false; what the field throws passes through to the caller.
 */
#include "oledb/source/oledb_data_item.h"

#include "oledb/ado/ado_field.h"
#include "oledb/ado/variant_value_buffer.h"

namespace ov {

Ref<CDataItem> COleDbDataItem::pNewFor(IItemDescription& description) {
    const ItemType type = description.nGetType();
    // Leans on the order of the enum: types up to None or past Linked2 get no item.
    if (type <= ItemType::None || type == ItemType::NoItem || type > ItemType::Linked2)
        return nullptr;
    return MakeRef<COleDbDataItem>(description);
}
namespace {

bool bWriteLongValue(CDataItem& item, CAdoField& field, CErrorContext* errors) {
    // The field reads the file itself, so the contents need not pass through the item.
    if (!item.pszGetMemoFile().empty()) {
        field.LoadFromFile(item.pszGetMemoFile());
        return true;
    }
    CTypedValue value;
    if (!item.bGetWholeValue(value, errors))
        return false;
    field.SetLongValue(value);
    return true;
}

bool bLoadGivenFile(CDataItem& item, CErrorContext* errors) {
    CTypedValue loaded;
    return item.bGetWholeValue(loaded, errors);
}

}  // namespace

bool bWriteItemToField(CDataItem& item, CAdoField& field, bool isNewRow, CErrorContext* errors) {
    // A column that is passed over counts as written.
    if (isNewRow ? item.bIsNullValue(errors) : !item.bIsModified(errors))
        return true;
    if (bIsLongBinaryItemType(item.nGetType()))
        return bWriteLongValue(item, field, errors);

    // A text memo that was given a file has no value until it is read.
    if (!item.pszGetMemoFile().empty() && !bLoadGivenFile(item, errors))
        return false;
    if (!item.bPrepareBoundValue(errors, isNewRow))
        return false;
    // A buffer without a VARIANT gives its value whole, as a long value does.
    const com::Variant* value = pGetVariant(*item.pGetValueBuffer());
    if (!value)
        return bWriteLongValue(item, field, errors);
    field.SetValue(*value);
    return true;
}

bool COleDbDataItem::bSaveToFile(TextView path, CErrorContext* errors) {
    if (!pszGetMemoFile().empty() || bIsLongBinaryItemType(nGetType()))
        return CSqlDataItem::bSaveToFile(path, errors);
    CTypedValue text;
    if (!bGetWholeValue(text, errors))
        return false;
    // A null is saved as an empty text.
    if (text.bIsNullOrUntyped())
        text.SetUnicodeString({});
    CTypedValue bytes;
    bytes.SetData(ValueType::BufferRef, text.GetBytes());
    return SaveValueToFile(bytes, path, errors);
}

}  // namespace ov
