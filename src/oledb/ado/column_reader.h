// The one way from a provider's field to a value: the field's value taken under its guard, and imported into
// a value buffer. The row reader, the statement's fetch and its column texts all read through it.
#pragma once

#include "oledb/ado/ado_field.h"
#include "oledb/ado/variant_value_buffer.h"

namespace ov {

// One column of a result, read row after row. It keeps the plain import of the first VARIANT type that has
// one, chosen at that value, for the values of the same type; any other value, NULL say, takes the buffer's
// general import. The choice depends on the VARIANT alone, so it serves any buffer that reads the column.
// Its reads are made under the module lock, as every call on the provider's objects is.
class CColumnReader {
public:
    // Before: the field's recordset stands on a row, and `variant` is the buffer's own (pGetVariant), whose
    // transfer is Converted. The field fills it, and the buffer takes the value in place. Answers the
    // import's result, with its error recorded in `errors`. A failure of the field is thrown as that field's
    // error, and a provider that throws as the lost connection, each naming the field. In line, since every
    // column of every row comes this way.
    bool bRead(CAdoField& field, com::Variant& variant, CItemValueBuffer& buffer, CErrorContext* errors) {
        field.GetValue(variant);
        return variant.vt == m_type ? m_import(buffer, variant, errors)
                                    : bImportOther(buffer, variant, errors);
    }

    // The same for any buffer, with no choice kept: through its VARIANT and its general import, or, for a
    // buffer that has none or whose transfer is direct, as the field's whole value. Before: the buffer's
    // transfer is prepared. Throws as bRead does.
    static bool bReadInGeneral(CAdoField& field, CItemValueBuffer& buffer, CErrorContext* errors);

private:
    static bool bImportInGeneral(CItemValueBuffer& buffer, const com::Variant& variant,
                                 CErrorContext* errors);
    bool bImportOther(CItemValueBuffer& buffer, const com::Variant& variant, CErrorContext* errors);

    // Until a plain import is chosen, EMPTY, which has none, and the general import.
    CVariantValueBuffer::PlainImport m_import = &bImportInGeneral;
    com::VarType m_type = com::VarType::Empty;
};

}  // namespace ov
