/*
 * Translates ADO's data types by searching two constant tables. One table gives each ADO type its
 * name and the host's code, and serves both the name lookup and the provider type code; the other
 * leads from a VARIANT type to an ADO type. No state is kept and no lookup throws: an unlisted
 * type gets a stand-by name, DataType::Empty or an empty optional.
 */
#include "oledb/ado/ado_types.h"

#include <algorithm>

namespace ov {

namespace {

using ado::DataType;

// The host's codes in the list of a provider's types.
enum class HostType : int32_t {
    // Marks a type without a host code and does not leave this file: nProviderTypeCode answers an
    // empty optional for it. The other numbers are handed out unchanged by a cast, so they must
    // keep their values.
    None = 0,
    Boolean = 1,
    Byte = 2,
    BigInteger = 3,
    LongBinary = 4,
    Binary = 5,
    LongText = 7,
    Numeric = 10,
    Decimal = 11,
    Integer = 12,
    SmallInteger = 13,
    Float = 14,
    Double = 16,
    Date = 17,
    Time = 18,
    Timestamp = 19,
    Text = 20,
};

// The host type comes last and has a default, so a row of the table can leave it out.
struct TypeFacts {
    DataType type;
    TextView name;
    HostType hostType = HostType::None;
};

// Found by a linear search, so the order is free, but a second row for the same type would be
// ignored. Rows without a third entry have no host code. Several types may share one: signed and
// unsigned integers of the same width do.
constexpr TypeFacts kTypes[] = {
    {DataType::Empty, u"adEmpty"},
    {DataType::SmallInt, u"adSmallInt", HostType::SmallInteger},
    {DataType::Integer, u"adInteger", HostType::Integer},
    {DataType::Single, u"adSingle", HostType::Float},
    {DataType::Double, u"adDouble", HostType::Double},
    {DataType::Currency, u"adCurrency", HostType::Decimal},
    {DataType::Date, u"adDate", HostType::Date},
    {DataType::BStr, u"adBSTR", HostType::Text},
    {DataType::IDispatch, u"adIDispatch"},
    {DataType::Error, u"adError", HostType::Integer},
    {DataType::Boolean, u"adBoolean", HostType::Boolean},
    {DataType::Variant, u"adVariant", HostType::Text},
    {DataType::IUnknown, u"adIUnknown"},
    {DataType::Decimal, u"adDecimal", HostType::Decimal},
    {DataType::TinyInt, u"adTinyInt", HostType::Byte},
    {DataType::UnsignedTinyInt, u"adUnsignedTinyInt", HostType::Byte},
    {DataType::UnsignedSmallInt, u"adUnsignedSmallInt", HostType::SmallInteger},
    {DataType::UnsignedInt, u"adUnsignedInt", HostType::Integer},
    {DataType::BigInt, u"adBigInt", HostType::BigInteger},
    {DataType::UnsignedBigInt, u"adUnsignedBigInt", HostType::BigInteger},
    {DataType::FileTime, u"adFileTime", HostType::BigInteger},
    {DataType::Guid, u"adGUID", HostType::Text},
    {DataType::Binary, u"adBinary", HostType::Binary},
    {DataType::Char, u"adChar", HostType::Text},
    {DataType::WChar, u"adWChar", HostType::Text},
    {DataType::Numeric, u"adNumeric", HostType::Numeric},
    {DataType::UserDefined, u"adUserDefined"},
    {DataType::DBDate, u"adDBDate", HostType::Date},
    {DataType::DBTime, u"adDBTime", HostType::Time},
    {DataType::DBTimeStamp, u"adDBTimeStamp", HostType::Timestamp},
    {DataType::Chapter, u"adChapter"},
    {DataType::PropVariant, u"adPropVariant"},
    {DataType::VarNumeric, u"adVarNumeric", HostType::Numeric},
    {DataType::VarChar, u"adVarChar", HostType::Text},
    {DataType::LongVarChar, u"adLongVarChar", HostType::LongText},
    {DataType::VarWChar, u"adVarWChar", HostType::Text},
    {DataType::LongVarWChar, u"adLongVarWChar", HostType::LongText},
    {DataType::VarBinary, u"adVarBinary", HostType::Binary},
    {DataType::LongVarBinary, u"adLongVarBinary", HostType::LongBinary},
    {DataType::Array, u"adArray"},
};

TypeFacts FactsOf(DataType type) {
    const TypeFacts* facts = std::ranges::find(kTypes, type, &TypeFacts::type);
    // A type that is not in the table keeps its own value and gets a readable name for messages,
    // with no host code.
    return facts != std::end(kTypes) ? *facts : TypeFacts{type, u"non identifi\u00E9"};
}

// VARIANT types that no value of ours has, and that the platform layer therefore leaves unnamed.
constexpr com::VarType kSafeArray{27}, kCArray{28}, kUserDefined{29}, kNarrowPointer{30}, kWidePointer{31},
    kFileTime{64}, kBlob{65}, kClassId{70};

// The whole type is compared, flags included: an array of some element type matches only if that
// combination has a row. Null says nothing about its type and therefore becomes Variant.
constexpr std::pair<com::VarType, DataType> kParameterTypes[] = {
    {com::VarType::Null, DataType::Variant},
    {com::VarType::Variant, DataType::Variant},
    {com::VarType::I1, DataType::TinyInt},
    {com::VarType::I2, DataType::SmallInt},
    {com::VarType::I4, DataType::Integer},
    {com::VarType::Int, DataType::Integer},
    {com::VarType::I8, DataType::BigInt},
    {com::VarType::UI1, DataType::UnsignedTinyInt},
    {com::VarType::UI2, DataType::UnsignedSmallInt},
    {com::VarType::UI4, DataType::UnsignedInt},
    {com::VarType::UInt, DataType::UnsignedInt},
    {com::VarType::UI8, DataType::UnsignedBigInt},
    {com::VarType::R4, DataType::Single},
    {com::VarType::R8, DataType::Double},
    {com::VarType::Cy, DataType::Currency},
    {com::VarType::Decimal, DataType::Decimal},
    {com::VarType::Date, DataType::Date},
    {com::VarType::Bool, DataType::Boolean},
    {com::VarType::Error, DataType::Error},
    {com::VarType::Bstr, DataType::BStr},
    {kNarrowPointer, DataType::BStr},
    {kWidePointer, DataType::BStr},
    {com::VarType::Dispatch, DataType::IDispatch},
    {com::VarType::Unknown, DataType::IUnknown},
    {com::VarType::Array, DataType::Array},
    {kSafeArray, DataType::Array},
    {kCArray, DataType::Array},
    {kUserDefined, DataType::UserDefined},
    {kFileTime, DataType::FileTime},
    {com::VarType::ByteArray, DataType::LongVarBinary},
    {kBlob, DataType::LongVarBinary},
    {kClassId, DataType::LongVarBinary},
};

}  // namespace

// The facts are a temporary copy, but the view points to a string literal and so stays valid.
TextView pszAdoTypeName(DataType type) {
    return FactsOf(type).name;
}

// The first match wins. VarType::Empty has no row either, so it gives the same answer as an
// unknown type.
DataType nAdoTypeFromVarType(com::VarType type) {
    for (const auto& [varType, dataType] : kParameterTypes) {
        if (varType == type)
            return dataType;
    }
    return DataType::Empty;
}

// The flag matters for text and binary data alone. VarWChar gives 20, or 7 when long; VarBinary
// gives 5, or 4 when long; Integer stays 12 either way. LongVarChar is 7 even without the flag, as
// its row says so.
std::optional<int32_t> nProviderTypeCode(DataType type, bool isLong) {
    HostType code = FactsOf(type).hostType;
    // Tested first, so that 0 is not passed on as if it were a code.
    if (code == HostType::None)
        return {};
    if (isLong && code == HostType::Text)
        code = HostType::LongText;
    if (isLong && code == HostType::Binary)
        code = HostType::LongBinary;
    return static_cast<int32_t>(code);
}

}  // namespace ov
