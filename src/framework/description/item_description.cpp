/*
 * Builds the module's item descriptions and answers the host's questions about them. A description
 * gets its content from a definition (Fill), from an item of the host (Import) or from another
 * description (pClone). Keys refer to their components as counted items, so a clone needs the
 * target table to hold its counterparts first. The interface methods defined here end in
 * FailAtEdge, so that no exception crosses into the host.
 */
#include "framework/description/item_description.h"

#include "foundation/text/ref_string.h"
#include "framework/description/item_storage.h"
#include "framework/description/table_description.h"
#include "framework/services/error_context.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"

namespace ov {
namespace {

constexpr int32_t kLengthPrefixSize = 2;
constexpr int32_t kWideCharSize = sizeof(char16_t);

// The table of an older host ends before the position that tells about NULL.
bool bHasLatePositions(const IItemDescription& item) {
    // nGetInterfaceKind is not const in the interface, though asking it is only a question here;
    // hence the cast.
    return const_cast<IItemDescription&>(item).nGetInterfaceKind() >=
           IItemDescription::kFirstKindWithNullability;
}

}  // namespace

// An older host cannot be asked, as the call would run past the end of its table. The answer is
// then inferred: everything takes NULL except a primary key and an auto id.
bool bAcceptsNull(const IItemDescription& item) {
    if (bHasLatePositions(item))
        return item.bIsNullable();
    return !item.bIsPrimaryKey() && !bIsAutoIdItemType(item.nGetType());
}

// A unique key counts only if it refuses NULL, since a record without a value in it could not be
// told by that key.
bool bIdentifiesRecord(const IItemDescription& item) {
    return item.bIsPrimaryKey() || (item.bIsUniqueKey() && !bAcceptsNull(item));
}

CItemDescription::CItemDescription() {
    // In the constructor's body the object already carries the table of the final class. Each
    // construction stores the same pointer, so their order does not matter.
    s_ownTable.store(pTableOfOperations(*this), std::memory_order_relaxed);
}

// Copies the definition and then adjusts size, digits and flags to the type. Digits and scale
// reach the item only for the types that use them; an integer item keeps its own.
void CItemDescription::Fill(const ItemDefinition& definition) {
    m_name = definition.name;
    m_baseTable = definition.baseTable;
    m_baseColumn = definition.baseColumn;
    m_dimension = definition.dimension;
    m_type = definition.type;
    m_size = definition.size;
    m_columnIndex = definition.columnIndex;
    SetKeyInfo(definition.keyNumber, definition.keyFlags);
    m_link1 = Ref<IItemLink>(definition.link1);
    m_link2 = Ref<IItemLink>(definition.link2);

    // Size 1 has room for the terminator alone, so nGetCapacity gives 0 for such an item.
    if (m_type == ItemType::None) {
        m_type = ItemType::Text;
        m_size = 1;
    } else if (m_type == ItemType::Time || m_type == ItemType::DateTime) {
        m_scale = definition.scale;
    } else if (m_type == ItemType::Decimal) {
        // NumericStorage may answer that these digits belong in a Double. The item then changes
        // type and size, and takes over neither digits nor scale.
        const ItemStorage storage = NumericStorage(definition.integerDigits, definition.scale);
        if (storage.type == ItemType::Double) {
            m_type = storage.type;
            m_size = storage.size;
        } else {
            m_integerDigits = definition.integerDigits;
            m_scale = definition.scale;
        }
    } else if (bIsMemo()) {
        // The record holds only a marker for a memo, so the size in the definition is ignored.
        m_size = kMemoMarkerSize;
    } else if (bIsAutoIdItemType(m_type)) {
        m_nullable = false;
        m_writable = true;
    }

    // This has to follow the branches above, which may have changed m_type: a Decimal stored as
    // Double needs a null of the Double's value type.
    m_defaultValue.SetType(nValueTypeFromItemType(m_type));
    m_defaultValue.SetNull();
}

void CItemDescription::Import(IItemDescription& source, int32_t valueIndex) {
    // The reference keeps the host's item alive, and SetWritable later passes its changes on to
    // it.
    m_imported = Ref<IItemDescription>(&source);
    m_name = source.pszGetName();
    m_type = source.nGetType();
    m_dimension = source.nGetDimension();
    m_size = source.nGetSize();
    m_integerDigits = source.nGetIntegerDigits();
    m_scale = source.nGetScale();
    m_columnIndex = source.nGetColumnIndex();
    SetPlace(source.nGetOffset(0), valueIndex);
    SetKeyInfo(source.nGetKeyNumber(), KeyFlagsOf(source, Uniqueness::Keep));
    m_nullable = bAcceptsNull(source);
    m_writable = source.bIsWritable();
    // The interface gives the name but no provider code. With code 0, nGetNativeItemType answers
    // None.
    SetNativeType(source.pszGetNativeTypeName(), 0);
    m_baseTable = source.pszGetBaseTable();
    m_baseColumn = source.pszGetBaseColumn();
    m_auxText1 = source.pszGetAuxText1();
    m_auxText2 = source.pszGetAuxText2();

    const auto defaultOf = [&](int32_t elementNumber) {
        const CTypedValue* value = source.pGetDefaultValue(elementNumber);
        return value ? *value : CTypedValue();
    };
    m_defaultValue = defaultOf(1);
    // Element numbers start at 1. For dimension 3, element 2 lands at index 0 and element 3 at
    // index 1, where pGetDefaultValue looks for them. A missing default still takes its place, so
    // the later ones do not shift. The entries are appended, so the list must be empty beforehand.
    for (int32_t number = 2; number <= m_dimension; ++number)
        m_laterDefaults.push_back(defaultOf(number));

    // The links and the expression are asked for last, because an older host's table does not
    // reach that far.
    if (!bHasLatePositions(source))
        return;
    m_link1 = Ref<IItemLink>(source.pGetLink1());
    m_link2 = Ref<IItemLink>(source.pGetLink2());
    if (source.bHasExpression())
        SetExpression(source.pszGetExpression(), source.bIsStoredExpression());
}

// Both lists grow together, so that a component and its direction share an index. The size stays,
// as Import has already taken the whole key's size from the host.
void CItemDescription::LinkComponent(CItemDescription& component, bool descending) {
    m_components.emplace_back(&component);
    m_componentDescending.push_back(descending);
}

void CItemDescription::SetKeyInfo(int32_t number, KeyFlags flags) {
    m_keyNumber = number;
    m_keyFlags = flags;
}

void CItemDescription::SetDescending(bool descending) {
    m_keyFlags.Set(KeyFlag::Descending, descending);
    m_keyFlags.Set(KeyFlag::Ascending, !descending);
}

void CItemDescription::SetPlace(int32_t offset, int32_t valueIndex) {
    m_offset = offset;
    m_valueIndex = valueIndex;
}

void CItemDescription::SetNativeType(TextView name, int32_t code) {
    m_nativeTypeName = name;
    m_nativeTypeCode = code;
}

void CItemDescription::SetExpression(TextView expression, bool stored) {
    m_expression = expression;
    m_expressionStored = stored;
}

// The composite flag must be set before components are added, or the size does not grow. Capacity
// counts characters, so wide text is turned back into bytes: a WideText of size 22 holds 10
// characters and adds 20.
void CItemDescription::AddSubItem(CItemDescription& component) {
    m_components.emplace_back(&component);
    if (bIsCompositeKey())
        m_size +=
            component.nGetCapacity(kWholeItem) * (component.m_type == ItemType::WideText ? kWideCharSize : 1);
}

Ref<CItemDescription> CItemDescription::pClone(const CTableDescription& target, CloneOptions options,
                                               CErrorContext* errors) const {
    auto copy = MakeRef<CItemDescription>();
    copy->m_name = m_name;
    copy->m_type = m_type;
    copy->m_dimension = m_dimension;
    copy->m_size = m_size;
    copy->m_integerDigits = m_integerDigits;
    copy->m_scale = m_scale;
    copy->m_columnIndex = m_columnIndex;
    copy->SetPlace(m_offset, m_valueIndex);
    // The key number is the target's key count at this moment, so clones made before any of them
    // is added would share one number.
    copy->SetKeyInfo(target.nGetKeyCount(), m_keyFlags);
    copy->m_nullable = m_nullable;
    copy->m_writable = m_writable;
    copy->SetNativeType(m_nativeTypeName, m_nativeTypeCode);
    copy->m_queryColumnKind = m_queryColumnKind;
    copy->m_defaultValue = m_defaultValue;
    copy->m_laterDefaults = m_laterDefaults;
    copy->m_baseTable = m_baseTable;
    copy->m_baseColumn = m_baseColumn;
    copy->m_queryTable = m_queryTable;
    copy->m_auxText1 = m_auxText1;
    copy->m_auxText2 = m_auxText2;
    copy->m_link1 = m_link1;
    copy->m_link2 = m_link2;

    // The flags tested are the original's: an item that already has key flags keeps them, and a
    // text memo is not made a key.
    if (options.bHas(CloneOption::EveryItemAKey) && m_keyFlags.bIsEmpty() && !bIsTextMemo())
        copy->m_keyFlags = {KeyFlag::Duplicates, KeyFlag::Ascending};
    if (options.bHas(CloneOption::DatesAsText) &&
        (m_type == ItemType::Date || m_type == ItemType::DateTime)) {
        copy->m_type = ItemType::Text;
        // Defaults of a date type would not suit a text item. With the later ones cleared,
        // pGetDefaultValue answers m_defaultValue for every element.
        copy->m_defaultValue.SetAnsiString("");
        copy->m_laterDefaults.clear();
    }

    for (const Ref<CItemDescription>& component : m_components) {
        // The copy must point at the target's own items, found by name, and not at those of the
        // source table. If one is missing, the half-built copy is released on return.
        CItemDescription* counterpart = target.pFindItemOrReport(component->m_name, errors);
        if (!counterpart)
            return nullptr;
        copy->m_components.emplace_back(counterpart);
    }
    copy->m_componentDescending = m_componentDescending;
    return copy;
}

IItemDescription* CItemDescription::pCloneItem(const ITableDescription* target, uint32_t options,
                                               IErrorContext* errors) const try {
    const ModuleLock lock;
    const CTableDescription* table = CTableDescription::pFromInterface(target);
    if (!table)
        return nullptr;
    // The conversion takes a count of the host's kind before the module's temporary one goes, and
    // Detach hands that count to the caller, who has to release it. A target that the host made
    // itself ends in null above.
    return Ref<IItemDescription>(pClone(*table, CloneOptions::FromBits(options), pOwnContext(errors)))
        .Detach();
} catch (...) {
    return FailAtEdge(nullptr);
}

void CItemDescription::SetWritable(Flag writable) try {
    m_writable = writable != 0;
    if (m_imported)
        m_imported->SetWritable(writable);
} catch (...) {
    FailAtEdge(nullptr);
}

// Counts characters for text and bytes for the rest, without terminator or length prefix. Text of
// size 11, WideText of size 22 and VarBinary of size 12 each give 10 per element. A composite key
// is exempt from the prefix, since AddSubItem sums bare capacities.
int32_t CItemDescription::nGetCapacity(int32_t element) const try {
    const int32_t elements = element == kWholeItem ? m_dimension : 1;
    if (m_type == ItemType::Text)
        return (m_size - 1) * elements;
    if (m_type == ItemType::WideText)
        return (m_size - kWideCharSize) * elements / kWideCharSize;
    if (m_type == ItemType::VarBinary && !bIsCompositeKey())
        return (m_size - kLengthPrefixSize) * elements;
    return m_size * elements;
} catch (...) {
    return FailAtEdge(nullptr);
}

Flag CItemDescription::bIsDescending(int32_t component) const try {
    // Components count from 1. For 0 or a negative number the unsigned index becomes huge, fails
    // the bounds test and leaves the answer to the key's own flag, as does a key without recorded
    // directions.
    const size_t index = static_cast<size_t>(component) - 1;
    return index < m_componentDescending.size() ? m_componentDescending[index]
                                                : m_keyFlags.bHas(KeyFlag::Descending);
} catch (...) {
    return FailAtEdge(nullptr);
}

const CTypedValue* CItemDescription::pGetDefaultValue(int32_t elementNumber) const try {
    // Element 2 is index 0. Element 1 wraps round to a huge index and so gets m_defaultValue. The
    // pointer leads into this description and is valid only while that lives and its defaults stay
    // unchanged.
    const size_t index = static_cast<size_t>(elementNumber) - 2;
    return index < m_laterDefaults.size() ? &m_laterDefaults[index] : &m_defaultValue;
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CItemDescription::pGetSubItem(int32_t number) const try {
    if (number < 1 || number > nGetSubItemCount())
        return nullptr;
    // Unlike the default value, a component is handed out with a count of its own, which the
    // caller must release.
    return Ref<IItemDescription>(m_components[static_cast<size_t>(number) - 1]).Detach();
} catch (...) {
    return FailAtEdge(nullptr);
}

Flag CItemDescription::bGetSupplementaryText(uintptr_t, CRefString* text, int32_t* word) const try {
    // On false the word is left untouched, so the caller may read it only after true.
    if (m_supplementaryText.bIsEmpty() || text->nAssign(m_supplementaryText) != ResultCode::Ok)
        return false;
    *word = 0;
    return true;
} catch (...) {
    return FailAtEdge(nullptr);
}

}  // namespace ov
