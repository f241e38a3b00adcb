#include "oledb/ado/column_reader.h"

#include "framework/services/error_context.h"
#include "oledb/ado/ado_recordset.h"

namespace ov {
namespace {

// A long value comes whole from the field, as the held value of a typed buffer or through a value of its own.
bool bReadLongValue(CAdoField& field, CItemValueBuffer& buffer, CErrorContext* errors) {
    if (buffer.eGetMode() == CItemValueBuffer::Mode::Typed) {
        field.GetLongValue(buffer.GetHeldValue());
        return true;
    }
    CTypedValue value;
    field.GetLongValue(value);
    return buffer.bSetFromValue(value, errors);
}

}  // namespace

bool CColumnReader::bReadInGeneral(CAdoRecordset& rows, int32_t index, CItemValueBuffer& buffer,
                                   IConnection& connection, CErrorContext* errors) {
    return buffer.bPrepareTransfer(errors) && bCatchErrors({errors, &connection}, [&] {
               CAdoField& field = rows.GetField(index);
               com::Variant* const variant = pGetVariant(buffer);
               if (variant && buffer.eGetTransfer() == CItemValueBuffer::Transfer::Converted)
                   field.GetValue(*variant);
               else if (!bReadLongValue(field, buffer, errors))
                   return false;
               return buffer.bAfterFetch(nullptr, errors);
           });
}

bool CColumnReader::bImportInGeneral(CItemValueBuffer& buffer, const com::Variant&, CErrorContext* errors) {
    return buffer.bAfterFetch(nullptr, errors);
}

// The first value of a type that has a plain import chooses it for the column.
bool CColumnReader::bImportOther(CItemValueBuffer& buffer, const com::Variant& variant,
                                 CErrorContext* errors) {
    if (m_type == com::VarType::Empty) {
        if (const CVariantValueBuffer::PlainImport import =
                CVariantValueBuffer::pGetPlainImport(variant.vt)) {
            m_import = import;
            m_type = variant.vt;
            return import(buffer, variant, errors);
        }
    }
    return bImportInGeneral(buffer, variant, errors);
}

}  // namespace ov
