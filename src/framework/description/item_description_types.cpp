// Comparing the types of two items, and giving an item the type of another.
#include <algorithm>
#include <initializer_list>

#include "framework/description/item_description.h"
#include "framework/description/item_storage.h"
#include "ov/sql_module.h"

namespace ov {
namespace {

// Normalise maps wide text to its 8-bit counterpart. The size of WideText is in bytes, so 22
// becomes 11, terminator included; a memo's size is no text length and stays.
ItemStorage StorageOf(const IItemDescription& item, TextWidth width) {
    const ItemStorage storage{item.nGetType(), item.nGetSize()};
    if (width == TextWidth::Normalise && storage.type == ItemType::WideText)
        return {ItemType::Text, storage.size / 2};
    if (width == TextWidth::Normalise && storage.type == ItemType::WideTextMemo)
        return {ItemType::TextMemo, storage.size};
    return storage;
}

bool bIsOneOf(ItemType type, std::initializer_list<ItemType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Where either type has no default precision the answer is no, so types without digits need no
// case of their own.
bool bHoldsDigitsOf(std::optional<Precision> own, ItemType other) {
    const std::optional<Precision> needed = DefaultPrecision(nValueTypeFromItemType(other));
    return own && needed && needed->digits <= own->digits && needed->scale <= own->scale;
}

bool bGivesNarrowText(ISqlColumn& column) {
    // Adopt takes over the reference that pGetExpression returned, without counting it again. A
    // column may have no expression, which reads as NodeCode::None.
    const auto expression = Ref<ISqlNode>::Adopt(column.pGetExpression());
    const NodeCode code = expression ? expression->eGetCode() : NodeCode::None;
    return code == NodeCode::AnsiResult1 || code == NodeCode::AnsiResult2;
}

// The parser takes a result of unknown length for a memo. Where the database knows the length, it is right.
bool bIsBoundedFormOf(ItemType type, int32_t columnType) {
    return (type == ItemType::Text && columnType == kTextMemoColumn) ||
           (type == ItemType::WideText && columnType == kWideTextMemoColumn) ||
           (type == ItemType::VarBinary && columnType == kBinaryMemoColumn);
}

}  // namespace

bool CItemDescription::bCanHold(const IItemDescription& other, TextWidth width) const {
    using enum ItemType;
    const ItemStorage own = StorageOf(*this, width);
    const ItemStorage theirs = StorageOf(other, width);
    if (own.type == theirs.type) {
        // Digits before and after the point are compared separately: 5 and 2 cannot hold 3 and 4,
        // though both make 7 in all.
        if (own.type == Decimal)
            return m_scale >= other.nGetScale() && m_integerDigits >= other.nGetIntegerDigits();
        // Size matters only for the listed types; two items of any other type match by type alone.
        return !bIsOneOf(own.type, {Text, Time, VarBinary, WideText}) || own.size >= theirs.size;
    }
    switch (own.type) {
        case Boolean: return false;
        case Double: return theirs.type == Float;
        case AltDate:
        case Time: return theirs.type == DateTime;
        case Date: return bIsOneOf(theirs.type, {AltDate, DateTime});
        case DateTime: return bIsOneOf(theirs.type, {AltDate, Time, Date});
        case TextMemo: return bIsOneOf(theirs.type, {Text, FixedText});
        case WideTextMemo: return bIsOneOf(theirs.type, {Text, TextMemo, FixedText, WideText});
        case WideText: return theirs.type == Text && int64_t{own.size} * 2 >= theirs.size;
        case FixedBinary:
        case BinaryMemo: return theirs.type == VarBinary;
        // A decimal is judged by the digits it was declared with: 5 before the point and 2 after
        // make a precision of 7 and a scale of 2, so a type that needs 10 digits is refused. The
        // default case uses the type's usual precision instead.
        case Decimal: return bHoldsDigitsOf(Precision{m_integerDigits + m_scale, m_scale}, theirs.type);
        default: return bHoldsDigitsOf(DefaultPrecision(nValueTypeFromItemType(own.type)), theirs.type);
    }
}

// Takes over type, size and dimension but leaves name, key and base column alone. The default
// value is converted last, because ConvertDefaultValue reads the final m_type.
void CItemDescription::CopyType(const IItemDescription& source, Uniqueness uniqueness) {
    m_dimension = source.nGetDimension();
    m_size = source.nGetSize();
    m_type = source.nGetType();
    SetNativeType(source.pszGetNativeTypeName(), 0);
    // Where values may repeat, an auto id cannot stay one; it becomes the plain integer of the
    // same width.
    if (uniqueness == Uniqueness::Drop && bIsAutoIdItemType(m_type))
        m_type = m_type == ItemType::AutoId64 ? ItemType::Int64 : ItemType::Int32;

    if (m_type == ItemType::DateTime || m_type == ItemType::Time) {
        m_scale = source.nGetScale();
    } else {
        // Other types get zeros, lest the digits of an earlier decimal type remain.
        m_integerDigits = m_type == ItemType::Decimal ? source.nGetIntegerDigits() : 0;
        m_scale = m_type == ItemType::Decimal ? source.nGetScale() : 0;
    }
    ConvertDefaultValue();
}

void CItemDescription::TakeColumnType(const CItemDescription& column) {
    CopyType(column, Uniqueness::Drop);
    // This must come after CopyType, which sets the code to 0.
    m_nativeTypeCode = column.m_nativeTypeCode;
}

void CItemDescription::CopyFromItem(const IItemDescription& source, Uniqueness uniqueness,
                                    int32_t keyNumber) {
    CopyType(source, uniqueness);
    m_auxText1 = source.pszGetAuxText1();
    m_auxText2 = source.pszGetAuxText2();
    m_baseColumn = source.pszGetBaseColumn();
    m_baseTable = source.pszGetBaseTable();
    // A source that is no key leaves this item's own key number and flags as they were.
    if (!source.bIsKey())
        return;

    // Components are not copied, so the result cannot be composite. Duplicates is worked out
    // afresh, so that the key ends up with exactly one of Unique and Duplicates: a primary key
    // under Drop loses both its unique flags and gets Duplicates.
    KeyFlags flags = KeyFlagsOf(source, uniqueness).Without({KeyFlag::Composite, KeyFlag::Duplicates});
    flags.Set(KeyFlag::Duplicates, !flags.bHas(KeyFlag::Unique));
    SetKeyInfo(keyNumber, flags);
}

// Asks only through the interface, so it serves the host's items too. Directions are those of the
// whole key; those of single components have to be carried over separately, through LinkComponent.
KeyFlags KeyFlagsOf(const IItemDescription& item, Uniqueness uniqueness) {
    KeyFlags flags;
    if (!item.bIsKey())
        return flags;
    const bool keep = uniqueness == Uniqueness::Keep;
    flags.Set(KeyFlag::Primary, keep && item.bIsPrimaryKey());
    flags.Set(KeyFlag::Unique, keep && item.bIsUniqueKey());
    // Without this, a unique key under Drop would have no flag left that makes it a key.
    flags.Set(KeyFlag::Duplicates, item.bIsDuplicateKey() || (!keep && item.bIsUniqueKey()));
    flags.Set(KeyFlag::Composite, item.bIsCompositeKey());
    flags.Set(KeyFlag::Ascending, item.bIsAscending(kWholeItem));
    flags.Set(KeyFlag::Descending, item.bIsDescending(kWholeItem));
    flags.Set(KeyFlag::Option80, item.bHasOption80(kWholeItem));
    flags.Set(KeyFlag::Option40, item.bHasOption40(kWholeItem));
    flags.Set(KeyFlag::Option20, item.bHasOption20(kWholeItem));
    return flags;
}

// Adapts an item to what the parser says of its query column. The base names and the column kind
// change in every case; the type changes only if none of the checks below returns first.
void CItemDescription::UpdateFromQueryColumn(ISqlColumn& column) {
    m_baseColumn = m_name;
    m_baseTable.Empty();
    m_queryColumnKind = column.nGetColumnKind();

    const int32_t columnType = column.nGetColumnType();
    // For these two column types the item's own type and digits are kept.
    if (columnType == kUntypedColumn || columnType == kDecimalColumn)
        return;
    if (bGivesNarrowText(column)) {
        NarrowText();
        return;
    }
    if (bIsBoundedFormOf(m_type, columnType))
        return;

    // Decimal columns have returned above, so the new type is another one and the old digits no
    // longer apply.
    if (m_type == ItemType::Decimal)
        m_integerDigits = m_scale = 0;
    m_type = nItemTypeFromColumnType(columnType);
    // bIsMemo reads m_type, so the new type must be set before the size is chosen.
    m_size = bIsMemo() ? kMemoMarkerSize : column.nGetSize();
    ConvertDefaultValue();
}

void CItemDescription::NarrowText() {
    if (!bIsWideTextItemType(m_type))
        return;
    // StorageOf reads this item's type and size together, so it has to run before either is
    // overwritten.
    const ItemStorage narrow = StorageOf(*this, TextWidth::Normalise);
    m_type = narrow.type;
    m_size = narrow.size;
    m_defaultValue.SetType(ValueType::UnicodeString);
}

// Callers set m_type first. A default that cannot be converted is no error: the value just takes
// the new type.
void CItemDescription::ConvertDefaultValue() {
    const ValueType type = nValueTypeFromItemType(m_type);
    // No default stays no default, whatever the host makes of a null value's storage.
    if (m_defaultValue.bIsNull()) {
        m_defaultValue.SetType(type);
        m_defaultValue.SetNull();
    } else if (m_defaultValue.nChangeType(type) != ResultCode::Ok) {
        m_defaultValue.SetType(type);
    }
}

}  // namespace ov
