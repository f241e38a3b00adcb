/*
 * Decides how a provider's column is held as an item, and remembers what the provider said about
 * it. The virtual methods ask the provider; the cached getters call them on first use and keep the
 * answer in the object. GetItemType starts from the cached ADO type and consults size, precision,
 * auto-increment or the connection's quirks only for the types that depend on them. A provider
 * error passes through the getters without being cached, except in the two NoThrow methods, which
 * swallow it.
 */
#include "oledb/ado/column_info.h"

#include <limits>

#include "oledb/ado/ado_types.h"
#include "oledb/ado/guard.h"
#include "ov/host_numeric.h"

namespace ov {

using ado::DataType;
using ado::FieldAttribute;

namespace {

// 32 digits, 4 hyphens, 2 braces and the terminator make 39.
constexpr int32_t kGuidTextSize = 39;  // with braces and terminator

// Providers give such sizes for "as long as you like". As wide text with a terminator they would overflow.
constexpr bool bIsUnlimited(int32_t size) {
    // Solves 2 * size + 2 <= 2147483647 for size, which gives 1073741822 as the largest limited
    // size. One character more would need 2147483648 bytes. Negative sizes, kUnlimitedSize among
    // them, count as unlimited too.
    return size < 0 || size > (std::numeric_limits<int32_t>::max() - 2) / 2;
}

// The item holds a marker of fixed size, whatever the length of the column's data.
constexpr ItemStorage Memo(ItemType type) {
    return {type, kMemoMarkerSize};
}

}  // namespace

const CWideString& CColumnInfo::pszGetName() {
    // An empty string stands for "not read yet", so after a failed read the next call asks again.
    if (m_name.bIsEmpty())
        m_name = ReadName();
    return m_name;
}

// A name read earlier is still given when the provider now fails. The view points into m_name and
// must not outlive this object.
TextView CColumnInfo::pszGetNameNoThrow() noexcept {
    bTryQuietly([this] { pszGetName(); });
    return m_name;
}

DataType CColumnInfo::nGetCachedAdoType() {
    // Empty doubles as the mark for a type not yet read.
    if (m_adoType == DataType::Empty)
        m_adoType = nGetAdoType();
    return m_adoType;
}

TextView CColumnInfo::pszGetTypeName() {
    return pszAdoTypeName(nGetCachedAdoType());
}

TextView CColumnInfo::pszGetTypeNameNoThrow() noexcept {
    TextView name;
    bTryQuietly([&] { name = pszGetTypeName(); });
    return name;
}

bool CColumnInfo::bIsAutoIncrementCached() {
    // An optional, because false is a real answer and must not cause another question. The same
    // holds for attributes with no bit set.
    if (!m_isAutoIncrement)
        m_isAutoIncrement = bIsAutoIncrement();
    return *m_isAutoIncrement;
}

FieldAttributes CColumnInfo::nGetCachedAttributes() {
    if (!m_attributes)
        m_attributes = nGetAttributes();
    return *m_attributes;
}

bool CColumnInfo::bMayBeUpdatable() {
    return nGetCachedAttributes().bHasAny({FieldAttribute::Updatable, FieldAttribute::UnknownUpdatable});
}

bool CColumnInfo::bIsNullable() {
    return nGetCachedAttributes().bHas(FieldAttribute::IsNullable);
}

bool CColumnInfo::bIsLong() {
    return nGetCachedAttributes().bHas(FieldAttribute::Long);
}

// Gives the item type with its size in bytes. Auto-increment is asked for 32 and 64-bit signed
// integers alone, as only these have an AutoId type.
ItemStorage CColumnInfo::GetItemType() {
    switch (const DataType type = nGetCachedAdoType()) {
        case DataType::Boolean: return {ItemType::Boolean, 1};
        case DataType::TinyInt: return {ItemType::Int8, 1};
        case DataType::SmallInt: return {ItemType::Int16, 2};
        case DataType::Integer: return {bIsAutoIncrementCached() ? ItemType::AutoId32 : ItemType::Int32, 4};
        case DataType::BigInt: return {bIsAutoIncrementCached() ? ItemType::AutoId64 : ItemType::Int64, 8};
        case DataType::UnsignedTinyInt: return {ItemType::UInt8, 1};
        case DataType::UnsignedSmallInt: return {ItemType::UInt16, 2};
        case DataType::UnsignedInt: return {ItemType::UInt32, 4};
        case DataType::UnsignedBigInt: return {ItemType::UInt64, 8};
        case DataType::Error: return {ItemType::Int32, 4};
        case DataType::FileTime: return {ItemType::Int64, 8};
        case DataType::Single: return {ItemType::Float, 4};
        case DataType::Double: return {ItemType::Double, 8};
        case DataType::Currency: return {ItemType::Currency, 10};
        case DataType::Decimal:
        case DataType::Numeric:
        case DataType::VarNumeric: return GetNumericStorage();

        case DataType::Date:
        case DataType::DBDate:  // some providers have one type for dates, with or without a time
            // The quirk widens both date types to DateTime; without it even adDate is held as a
            // Date.
            return pGetAdoConnection()->GetQuirks().datesHaveTimes ? ItemStorage{ItemType::DateTime, 8}
                                                                   : ItemStorage{ItemType::Date, 9};
        case DataType::DBTime: return {ItemType::Time, 7};
        case DataType::DBTimeStamp: return {ItemType::DateTime, 8};

        case DataType::Guid: return {ItemType::Text, kGuidTextSize};
        case DataType::Char:
        case DataType::VarChar: return GetTextStorage(false);
        case DataType::BStr:
        case DataType::WChar:
        case DataType::VarWChar: return GetTextStorage(true);
        case DataType::Variant:
        case DataType::LongVarChar: return Memo(ItemType::TextMemo);
        case DataType::LongVarWChar: return Memo(ItemType::WideTextMemo);

        case DataType::Binary:
        case DataType::VarBinary: return GetBinaryStorage();
        case DataType::LongVarBinary: return Memo(ItemType::BinaryMemo);
        // Reached by types such as IDispatch, Chapter and Array, and by Empty.
        default: ThrowError(ErrorId::UnsupportedAdoType, {SourceFile::ColumnInfo, 1}, type);
    }
}

ItemStorage CColumnInfo::GetTextStorage(bool wide) {
    const int32_t length = nGetDefinedSize();
    const ProviderQuirks& provider = pGetAdoConnection()->GetQuirks();
    // A memoTextSize of 0 means that the provider has no special size; otherwise a column of
    // exactly that length is a memo. This test comes first, so the sums below cannot overflow.
    if (bIsUnlimited(length) || (provider.memoTextSize != 0 && length == provider.memoTextSize))
        return Memo(wide ? ItemType::WideTextMemo : ItemType::TextMemo);
    // Some providers call columns wide that hold 8-bit text.
    if (wide && !provider.narrowWideText)
        return {ItemType::WideText, 2 * length + 2};
    // One byte per character plus the terminator. For a length of 50 this gives 51, and the wide
    // case above 102.
    return {ItemType::Text, length + 1};
}

ItemStorage CColumnInfo::GetBinaryStorage() {
    // A length of 100 gives 102 bytes. The limit made for wide text is stricter than this sum
    // needs, so it cannot overflow.
    const int32_t length = nGetDefinedSize();
    return bIsUnlimited(length) ? Memo(ItemType::BinaryMemo) : ItemStorage{ItemType::VarBinary, length + 2};
}

ItemStorage CColumnInfo::GetNumericStorage() {
    const int32_t digits = nGetPrecision();
    // More digits than a Decimal can hold go into a Double, which keeps the magnitude but not
    // every digit. The size of a Decimal follows from the precision; the scale is not consulted.
    if (digits > kMaxNumericDigits)
        return {ItemType::Double, 8};
    return {ItemType::Decimal, nNumericByteCount(digits)};
}

}  // namespace ov
