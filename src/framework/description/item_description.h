// The module's own item descriptions, and the questions it asks of anyone's.
#pragma once

#include <atomic>
#include <cstring>
#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "foundation/values/typed_value.h"
#include "framework/services/host_counted.h"
#include "ov/item_description.h"
#include "ov/item_link.h"

namespace ov {

class CErrorContext;
class CTableDescription;
class ISqlColumn;

// These work on the host's descriptions as well.
bool bAcceptsNull(const IItemDescription& item);
bool bIdentifiesRecord(const IItemDescription& item);

// All that CItemDescription::Fill sets, to be written with designated initialisers.
struct ItemDefinition {
    TextView name = {};
    TextView baseTable = {};
    TextView baseColumn = {};
    int32_t dimension = 1;
    int32_t size = 0;
    ItemType type = ItemType::None;  // becomes Text of size 1
    int32_t columnIndex = -1;        // -1: after the last item of the table
    int32_t keyNumber = -1;
    KeyFlags keyFlags = {};
    int32_t integerDigits = 0;
    int32_t scale = 0;
    IItemLink* link1 = nullptr;
    IItemLink* link2 = nullptr;
};

using CloneOptions = Flags<CloneOption>;

// Whether a copy may still promise unique values. A column of a join cannot.
enum class Uniqueness { Drop, Keep };

// The key flags of anyone's item; where uniqueness is dropped, a unique key becomes one with duplicates.
KeyFlags KeyFlagsOf(const IItemDescription& item, Uniqueness uniqueness);

// Whether wide text is told apart from 8-bit text when two items are compared.
enum class TextWidth { Distinguish, Normalise };

// Ref<CItemDescription> holds the module's count and Ref<IItemDescription> the host's; either keeps it alive.
class CItemDescription final : public CHostCounted<CItemDescription, IItemDescription>, public CRefObject {
public:
    CItemDescription();

    // The module's description behind an interface; null for null, and for one that the host made. In line,
    // as every read of a value asks it.
    static CItemDescription* pFromInterface(IItemDescription* item) {
        return const_cast<CItemDescription*>(pFromInterface(static_cast<const IItemDescription*>(item)));
    }
    static const CItemDescription* pFromInterface(const IItemDescription* item) {
        return item && pTableOfOperations(*item) == s_ownTable.load(std::memory_order_relaxed)
                   ? static_cast<const CItemDescription*>(item)
                   : nullptr;
    }

    void Fill(const ItemDefinition& definition);
    // Takes all that a description of the host says, but for its components, which LinkComponent adds.
    void Import(IItemDescription& source, int32_t valueIndex);
    void LinkComponent(CItemDescription& component, bool descending);
    void SetName(TextView name) { m_name = name; }
    void SetType(ItemType type) { m_type = type; }  // the size and the default value stay
    void SetKeyNumber(int32_t number) { m_keyNumber = number; }
    void SetKeyInfo(int32_t number, KeyFlags flags);
    void SetDescending(bool descending);
    void SetNullable(bool nullable) { m_nullable = nullable; }
    void SetColumnIndex(int32_t index) { m_columnIndex = index; }
    void SetPlace(int32_t offset, int32_t valueIndex);
    void SetNativeType(TextView name, int32_t code);
    void SetAuxText2(TextView text) { m_auxText2 = text; }
    void SetQueryTable(TextView table) { m_queryTable = table; }
    void SetQueryColumnKind(int32_t kind) { m_queryColumnKind = kind; }
    void SetSupplementaryText(TextView text) { m_supplementaryText = text; }
    void SetExpression(TextView expression, bool stored);
    // A composite key grows by what the component can hold.
    void AddSubItem(CItemDescription& component);

    KeyFlags GetKeyFlags() const { return m_keyFlags; }
    std::span<const Ref<CItemDescription>> Components() const { return m_components; }
    int32_t nGetNativeTypeCode() const { return m_nativeTypeCode; }
    // The item type when the provider's code for it is known, else None.
    ItemType nGetNativeItemType() const { return m_nativeTypeCode != 0 ? m_type : ItemType::None; }
    // For an item of a query: the table or alias that qualifies it, and whether it is computed (not 0).
    const char16_t* pszGetQueryTable() const { return m_queryTable.pszGetText(); }
    int32_t nGetQueryColumnKind() const { return m_queryColumnKind; }

    // Each of these may change the size: the table must then compute its offsets again.
    void CopyType(const IItemDescription& source, Uniqueness uniqueness);
    void TakeColumnType(const CItemDescription& column);
    void CopyFromItem(const IItemDescription& source, Uniqueness uniqueness, int32_t keyNumber);
    void UpdateFromQueryColumn(ISqlColumn& column);

    // Whether this item's storage takes every value of the other without loss.
    bool bCanHold(const IItemDescription& other, TextWidth width) const;
    // The same item for another table, which must already hold its components; null when it does not.
    Ref<CItemDescription> pClone(const CTableDescription& target, CloneOptions options,
                                 CErrorContext* errors) const;

    int32_t nGetInterfaceKind() override { return kKind; }
    int32_t nGetInterfaceRevision() override { return kRevision; }
    const char16_t* pszGetName() const override { return m_name.pszGetText(); }
    int32_t nGetDimension() const override { return m_dimension; }
    int32_t nGetSize() const override { return m_size; }
    int32_t nGetCapacity(int32_t element) const override;
    int32_t nGetTotalSize() const override { return m_size * m_dimension; }
    ItemType nGetType() const override { return m_type; }
    int32_t nGetColumnIndex() const override { return m_columnIndex; }
    Flag bIsKey() const override { return bIsUniqueKey() || bIsDuplicateKey() || bIsCompositeKey(); }
    Flag bIsMemo() const override { return bIsMemoItemType(m_type); }
    Flag bIsTextMemo() const override { return bIsTextMemoItemType(m_type); }
    Flag bIsBinaryMemo() const override { return m_type == ItemType::BinaryMemo; }
    Flag bIsNumeric() const override { return bIsNumericItemType(m_type); }
    Flag bIsText() const override { return m_type == ItemType::Text; }
    int32_t nGetKeyNumber() const override { return m_keyNumber; }
    int32_t nGetSubItemCount() const override { return static_cast<int32_t>(m_components.size()); }
    Flag bIsPrimaryKey() const override { return m_keyFlags.bHas(KeyFlag::Primary); }
    Flag bIsUniqueKey() const override { return bIsPrimaryKey() || m_keyFlags.bHas(KeyFlag::Unique); }
    Flag bIsDuplicateKey() const override { return m_keyFlags.bHas(KeyFlag::Duplicates); }
    Flag bIsCompositeKey() const override { return m_keyFlags.bHas(KeyFlag::Composite); }
    Flag bIsAscending(int32_t component) const override { return bIsKey() && !bIsDescending(component); }
    Flag bIsDescending(int32_t component) const override;
    Flag bHasOption80(int32_t) const override { return m_keyFlags.bHas(KeyFlag::Option80); }
    Flag bHasOption40(int32_t) const override { return m_keyFlags.bHas(KeyFlag::Option40); }
    Flag bHasOption20(int32_t) const override { return m_keyFlags.bHas(KeyFlag::Option20); }
    IItemDescription* pGetSubItem(int32_t number) const override;
    int32_t nGetOffset(int32_t element) const override { return m_offset + element * m_size; }
    const CTypedValue* pGetDefaultValue(int32_t elementNumber) const override;
    const char16_t* pszGetAuxText1() const override { return m_auxText1.pszGetText(); }
    const char16_t* pszGetAuxText2() const override { return m_auxText2.pszGetText(); }
    const char16_t* pszGetNativeTypeName() const override { return m_nativeTypeName.pszGetText(); }
    int32_t nGetIntegerDigits() const override { return m_integerDigits; }
    int32_t nGetScale() const override { return m_scale; }
    const char16_t* pszGetBaseColumn() const override { return m_baseColumn.pszGetText(); }
    const char16_t* pszGetBaseTable() const override { return m_baseTable.pszGetText(); }
    Flag bIsWritable() const override { return m_writable; }
    void SetWritable(Flag writable) override;
    Flag bIsNullable() const override { return m_nullable; }
    IItemLink* pGetLink1() const override { return m_link1.Get(); }
    IItemLink* pGetLink2() const override { return m_link2.Get(); }
    Flag bGetSupplementaryText(uintptr_t, CRefString* text, int32_t* word) const override;
    Flag bHasExpression() const override { return !TextView(m_expression).empty(); }
    const char16_t* pszGetExpression() const override { return m_expression.pszGetText(); }
    Flag bIsStoredExpression() const override { return bHasExpression() && m_expressionStored; }
    int32_t nGetValueIndex(int32_t element) const override { return m_valueIndex + element; }
    void SetIntegerDigits(int32_t digits) override { m_integerDigits = digits; }
    void SetScale(int32_t decimals) override { m_scale = decimals; }
    IItemDescription* pCloneItem(const ITableDescription* target, uint32_t options,
                                 IErrorContext* errors) const override;

private:
    static const void* pTableOfOperations(const IItemDescription& item) {
        const void* table = nullptr;
        std::memcpy(&table, static_cast<const void*>(&item), sizeof table);
        return table;
    }

    // The host's objects come from another compiler, so a dynamic_cast on one would crash. The class is
    // final: an object is ours exactly when it has our table of operations, which each description made here
    // writes down. Until the first is made no object can be ours, and the null that this starts as matches
    // none. A description reaches another thread only through a lock or the like, which brings the table
    // along.
    static inline constinit std::atomic<const void*> s_ownTable = nullptr;

    void ConvertDefaultValue();
    void NarrowText();

    CWideString m_name;
    ItemType m_type = ItemType::None;
    int32_t m_dimension = 0;
    int32_t m_size = 0;
    int32_t m_integerDigits = 0;
    int32_t m_scale = 0;
    int32_t m_columnIndex = 0;
    int32_t m_offset = -1;
    int32_t m_valueIndex = -1;
    int32_t m_keyNumber = 0;
    KeyFlags m_keyFlags;
    bool m_nullable = true;
    bool m_writable = true;
    bool m_expressionStored = false;
    int32_t m_nativeTypeCode = 0;
    int32_t m_queryColumnKind = 0;
    CTypedValue m_defaultValue;
    CWideString m_nativeTypeName;
    CWideString m_baseTable;
    CWideString m_baseColumn;
    CWideString m_queryTable;
    CWideString m_auxText1;
    CWideString m_auxText2;
    CWideString m_supplementaryText;
    CWideString m_expression;
    Ref<IItemLink> m_link1;
    Ref<IItemLink> m_link2;
    std::vector<Ref<CItemDescription>> m_components;
    Ref<IItemDescription> m_imported;  // the host's item that this one stands for, if any
    // Only the host's items differ from one component or element to the next.
    std::vector<bool> m_componentDescending;
    std::vector<CTypedValue> m_laterDefaults;  // from the second element on
};

}  // namespace ov
