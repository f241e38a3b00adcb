// The one way from a provider's field to a value buffer: the field's value taken under its guard
// (CAdoField::GetValue), then imported into the buffer. The row reader, the statement's reads of a column and
// its column texts, and an item's own read of a column all come this way.
//
// Every operation runs under the module lock, as every call on the provider's objects does, and keeps neither
// the field nor the buffer past its return: the value read lives in the buffer until that buffer is read or
// set again. A failure of the field is thrown as that field's error, a provider that throws as the lost
// connection, each naming the field; on a connection already lost no field is called.
#pragma once

#include "oledb/ado/ado_field.h"
#include "oledb/ado/variant_value_buffer.h"

namespace ov {

class CAdoRecordset;
class IConnection;

// One column of a result, read row after row. It keeps the plain import of the first VARIANT type that has
// one, chosen at that value, for the values of the same type; any other value, NULL say, takes the buffer's
// general import. The choice depends on the VARIANT alone, so it serves any buffer that reads the column, for
// as long as the column's recordset is the one that was opened.
class CColumnReader {
public:
    // The field's value of the current row into the buffer, whose transfer is Converted. Before: the field's
    // recordset stands on a row, and `variant` is the buffer's own (pGetVariant). Answers the import's
    // result, with a refused value recorded in `errors`; throws as above. In line: every column of every row
    // comes this way, and the caller catches once for as many columns as it reads.
    bool bRead(CAdoField& field, com::Variant& variant, CItemValueBuffer& buffer, CErrorContext* errors) {
        field.GetValue(variant);
        return variant.vt == m_type ? m_import(buffer, variant, errors)
                                    : bImportOther(buffer, variant, errors);
    }

    // Column `index` of the recordset's current row into any buffer, with no choice kept: through the
    // buffer's VARIANT and its general import, or as the field's whole value for a buffer that has no VARIANT
    // or whose transfer is direct (a long binary value). Before: `index` is one of the recordset's built
    // fields, and the recordset stands on a row. Prepares the buffer's transfer first. Never throws: a
    // failure is recorded in `errors` with the connection's facts, and answers false.
    static bool bReadInGeneral(CAdoRecordset& rows, int32_t index, CItemValueBuffer& buffer,
                               IConnection& connection, CErrorContext* errors);

private:
    static bool bImportInGeneral(CItemValueBuffer& buffer, const com::Variant& variant,
                                 CErrorContext* errors);
    bool bImportOther(CItemValueBuffer& buffer, const com::Variant& variant, CErrorContext* errors);

    // Until a plain import is chosen, EMPTY, which has none, and the general import.
    CVariantValueBuffer::PlainImport m_import = &bImportInGeneral;
    com::VarType m_type = com::VarType::Empty;
};

}  // namespace ov
