// Items as a program declares them, and the host's own descriptions of them.
#pragma once

#include <string>
#include <vector>

#include "ov/item_description.h"
#include "ov/item_link.h"
#include "testbed/host/counted.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {

struct ItemDeclaration {
    std::string name;
    ItemType type = ItemType::VarBinary;  // which is also the type of a composite key
    int32_t length = 0;                   // characters, bytes, or the digits before the point of a Decimal
    KeyFlags key;
    int32_t scale = 0;  // the decimals of a Decimal, the fraction digits of a time
    bool nullable = true;
    // These make it a composite key. A name that starts with '-' is sorted downwards.
    std::vector<std::string> components;
    int32_t dimension = 1;
    Value defaultValue;
    std::string expression;
    bool expressionStored = false;
    IItemLink* link = nullptr;  // of a linked item; it must outlive the description
};

class HostItem final : public Counted<IItemDescription> {
public:
    // Where an item stands in its table.
    struct Place {
        CWideString table;
        int32_t columnIndex = 0;
        int32_t keyNumber = -1;
        int32_t offset = 0;
        int32_t valueIndex = 0;
    };

    explicit HostItem(const ItemDeclaration& declaration, Place place,
                      std::vector<Ref<IItemDescription>> components = {});
    explicit HostItem(const ItemDeclaration& declaration) : HostItem(declaration, Place{}) {}

    const char16_t* pszGetName() const override { return m_name.pszGetText(); }
    int32_t nGetDimension() const override { return m_declaration.dimension; }
    int32_t nGetSize() const override { return m_size; }
    int32_t nGetCapacity(int32_t element) const override;
    int32_t nGetTotalSize() const override { return m_size * m_declaration.dimension; }
    ItemType nGetType() const override { return m_declaration.type; }
    int32_t nGetColumnIndex() const override { return m_place.columnIndex; }
    Flag bIsKey() const override { return bIsUniqueKey() || bIsDuplicateKey() || bIsCompositeKey(); }
    Flag bIsMemo() const override { return bIsMemoItemType(m_declaration.type); }
    Flag bIsTextMemo() const override { return bIsTextMemoItemType(m_declaration.type); }
    Flag bIsBinaryMemo() const override { return m_declaration.type == ItemType::BinaryMemo; }
    Flag bIsNumeric() const override { return bIsNumericItemType(m_declaration.type); }
    Flag bIsText() const override { return m_declaration.type == ItemType::Text; }
    int32_t nGetKeyNumber() const override { return bIsKey() ? m_place.keyNumber : -1; }
    int32_t nGetSubItemCount() const override { return static_cast<int32_t>(m_components.size()); }
    Flag bIsPrimaryKey() const override { return m_declaration.key.bHas(KeyFlag::Primary); }
    Flag bIsUniqueKey() const override {
        return m_declaration.key.bHasAny({KeyFlag::Primary, KeyFlag::Unique});
    }
    Flag bIsDuplicateKey() const override { return m_declaration.key.bHas(KeyFlag::Duplicates); }
    Flag bIsCompositeKey() const override { return !m_components.empty(); }
    Flag bIsAscending(int32_t component) const override { return bIsKey() && !bIsDescending(component); }
    Flag bIsDescending(int32_t component) const override;
    Flag bHasOption80(int32_t) const override { return m_declaration.key.bHas(KeyFlag::Option80); }
    Flag bHasOption40(int32_t) const override { return m_declaration.key.bHas(KeyFlag::Option40); }
    Flag bHasOption20(int32_t) const override { return m_declaration.key.bHas(KeyFlag::Option20); }
    IItemDescription* pGetSubItem(int32_t number) const override;
    int32_t nGetOffset(int32_t element) const override { return m_place.offset + element * m_size; }
    const CTypedValue* pGetDefaultValue(int32_t) const override { return m_declaration.defaultValue.Typed(); }
    const char16_t* pszGetAuxText1() const override { return u""; }
    const char16_t* pszGetAuxText2() const override { return u""; }
    const char16_t* pszGetNativeTypeName() const override { return u""; }
    int32_t nGetIntegerDigits() const override {
        return m_declaration.type == ItemType::Decimal ? m_declaration.length : 0;
    }
    int32_t nGetScale() const override { return m_declaration.scale; }
    const char16_t* pszGetBaseColumn() const override { return pszGetName(); }
    const char16_t* pszGetBaseTable() const override { return m_place.table.pszGetText(); }
    Flag bIsWritable() const override { return m_writable; }
    void SetWritable(Flag writable) override { m_writable = writable; }
    Flag bIsNullable() const override;
    IItemLink* pGetLink1() const override {
        return m_declaration.type == ItemType::Linked1 ? m_declaration.link : nullptr;
    }
    IItemLink* pGetLink2() const override {
        return m_declaration.type == ItemType::Linked2 ? m_declaration.link : nullptr;
    }
    Flag bGetSupplementaryText(uintptr_t, CRefString*, int32_t*) const override { return false; }
    Flag bHasExpression() const override { return !m_expression.bIsEmpty(); }
    const char16_t* pszGetExpression() const override { return m_expression.pszGetText(); }
    Flag bIsStoredExpression() const override { return bHasExpression() && m_declaration.expressionStored; }
    void* pDestroy(uint32_t) override;
    int32_t nGetValueIndex(int32_t element) const override { return m_place.valueIndex + element; }
    void SetIntegerDigits(int32_t digits) override { m_declaration.length = digits; }
    void SetScale(int32_t decimals) override { m_declaration.scale = decimals; }

private:
    ItemDeclaration m_declaration;
    const Place m_place;
    const std::vector<Ref<IItemDescription>> m_components;
    const CWideString m_name;
    const CWideString m_expression;
    int32_t m_size;
    bool m_writable = true;
};

}  // namespace ov::testbed
