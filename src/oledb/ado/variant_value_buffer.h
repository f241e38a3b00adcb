#pragma once

#include "foundation/values/variant_conversion.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

struct DatabaseRules;

// A value buffer with a VARIANT beside it, which ADO reads and writes: bAfterFetch imports it, and
// bBeforeWrite exports into it. Long binary items do without, since their fields take the held value.
class CVariantValueBuffer final : public CItemValueBuffer {
public:
    explicit CVariantValueBuffer(IConnection* connection) : CItemValueBuffer(connection) {}

    // Every buffer that the driver makes is one of these.
    static CVariantValueBuffer& From(CItemValueBuffer& buffer) {
        return static_cast<CVariantValueBuffer&>(buffer);
    }

    com::Variant& GetVariant() { return m_variant; }
    // Of the last export.
    VariantShape GetShape() const { return m_shape; }

    // Fills the VARIANT whatever the item's type, as a parameter needs it.
    bool bExportToSource(CErrorContext* errors) override;

    // The import of a VARIANT of a type that holds one plain value, such as a number, a text or a date, and
    // needs nothing else: a reader that has seen the type once can call it for each row, in place of
    // bAfterFetch. Null for any other type.
    using PlainImport = bool (*)(CVariantValueBuffer& buffer, CErrorContext* errors);
    static PlainImport pGetPlainImport(com::VarType type);

private:
    bool bImportFromSource(CErrorContext* errors) override;
    bool bChooseTransfer(CErrorContext* errors) override;
    bool bUseBoundBuffer(CErrorContext*) override { return true; }
    bool bExposeTypedValue(CErrorContext*) override { return true; }

    bool bConnectionHas(bool DatabaseRules::*rule) const;
    bool bImportDate(CErrorContext* errors);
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

    com::Variant m_variant;
    VariantShape m_shape;
    CTypedValue m_imported;  // Kept from row to row, so that the host makes one numeric and not one for each.
};

// The import of one column's values, row after row: the plain import of the first VARIANT type that has one,
// chosen at that value and kept for the values of the same type. Any other value, NULL say, takes the
// buffer's general import. The choice serves any buffer, since it depends on the VARIANT alone.
class CColumnImport {
public:
    bool bImport(CVariantValueBuffer& buffer, CErrorContext* errors) {
        const com::VarType type = buffer.GetVariant().vt;
        if (!m_import) {
            m_import = CVariantValueBuffer::pGetPlainImport(type);
            m_type = type;
        }
        return m_import && type == m_type ? m_import(buffer, errors) : buffer.bAfterFetch(nullptr, errors);
    }

private:
    CVariantValueBuffer::PlainImport m_import = nullptr;
    com::VarType m_type = com::VarType::Empty;
};

// Whether the field itself moves the values of such an item, in place of a VARIANT.
constexpr bool bIsLongBinaryItemType(ItemType type) {
    return type == ItemType::FixedBinary || type == ItemType::BinaryMemo;
}

}  // namespace ov
