#pragma once

#include "foundation/values/variant_conversion.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

// How a value buffer meets ADO: the VARIANT that a field fills for bAfterFetch to import and that
// bBeforeWrite exports into, and the size and digits of that export, which a parameter declares.
struct SourceForm {
    com::Variant variant;
    VariantShape shape;
};

// The buffer's VARIANT, which lives as long as the buffer; null for a buffer that has none.
inline com::Variant* pGetVariant(CItemValueBuffer& buffer) {
    SourceForm* const form = buffer.pGetSourceForm();
    return form ? &form->variant : nullptr;
}

// A value buffer with a VARIANT beside it, which ADO reads and writes: bAfterFetch imports it, and
// bBeforeWrite exports into it. Long binary items do without, since their fields take the held value.
class CVariantValueBuffer final : public CItemValueBuffer {
public:
    explicit CVariantValueBuffer(IConnection* connection) : CItemValueBuffer(connection) {}

    SourceForm* pGetSourceForm() override { return &m_form; }

    bool bExportToSource(CErrorContext* errors) override;

    // The import of a VARIANT of a type that holds one plain value, such as a number, a text or a date, and
    // needs nothing else: a reader that has seen the type once can call it for each row, in place of
    // bAfterFetch. It takes the buffer's own VARIANT (pGetVariant), and a value that it cannot store as it
    // stands takes the general import. Null for any other type.
    using PlainImport = bool (*)(CItemValueBuffer& buffer, const com::Variant& variant,
                                 CErrorContext* errors);
    static PlainImport pGetPlainImport(com::VarType type);

private:
    bool bImportFromSource(CErrorContext* errors) override;
    bool bChooseTransfer(CErrorContext* errors) override;
    bool bUseBoundBuffer(CErrorContext*) override { return true; }
    bool bExposeTypedValue(CErrorContext*) override { return true; }

    bool bImportDecimal(CErrorContext* errors);
    bool bStoreExactDecimal(const com::DECIMAL& decimal);
    bool bImportThroughValue(ValueType sourceType, CErrorContext* errors);
    bool bImportBytes(CErrorContext* errors);

    template <class T>
    T GetScalar() const;
    template <class T>
    bool bExportScalar(com::VarType type);
    bool bClearVariant(CErrorContext* errors);
    bool bExportText(TextView text);
    bool bExportNarrowText(CErrorContext* errors);
    bool bExportThroughValue(CErrorContext* errors);
    bool bSetDecimalFromText(const CWideString& text, CErrorContext* errors);
    bool bSetDateFromText(TextView text, CErrorContext* errors);

    bool bCheckConversion(ResultCode code, ValueType sourceType, uint32_t site, CErrorContext* errors) const;
    bool bRefuseValue(TextView value, uint32_t site, CErrorContext* errors) const;

    SourceForm m_form;
    CTypedValue m_imported;  // Kept from row to row, so that the host makes one numeric and not one for each.
};

// Whether the field itself moves the values of such an item, in place of a VARIANT.
constexpr bool bIsLongBinaryItemType(ItemType type) {
    return type == ItemType::FixedBinary || type == ItemType::BinaryMemo;
}

}  // namespace ov
