/*
 * Holds one row for each item type, with the column types to try for it, the best first, and the
 * digits it needs as a decimal. GetTypeCandidates hands out the list of a row, and GetDecimalShape
 * gives the precision and scale for when a decimal type from that list is tried. For an item type
 * without a row the first throws, while the second answers with precision 0.
 */
#include "oledb/adox/column_types.h"

#include <algorithm>

#include "ov/item_description.h"

namespace ov {
namespace {

using enum ado::DataType;

// Each list is an array with static storage, so the spans in the table, and those handed to
// callers, stay valid for the whole run.
template <ado::DataType... Types>
constexpr ado::DataType kTry[] = {Types...};

struct ColumnTypes {
    ItemType item;
    // For the integer types, the length of the largest value: 19 for Int64 (9223372036854775807)
    // and 20 for UInt64 (18446744073709551615).
    int32_t decimalDigits;
    std::span<const ado::DataType> candidates;
};

// The order within a list matters, that of the rows does not. For Int64, Integer stands last,
// behind the decimal types, because it is narrower than the item and cannot hold all its values.
constexpr ColumnTypes kColumnTypes[] = {
    {ItemType::None, 0, kTry<Empty>},
    {ItemType::AutoId64, 20,
     kTry<UnsignedBigInt, BigInt, Decimal, Numeric, VarNumeric, UnsignedInt, Integer>},
    {ItemType::AutoId32, 10, kTry<Integer, BigInt, Decimal, Numeric, VarNumeric>},

    {ItemType::Boolean, 1, kTry<Boolean, TinyInt, SmallInt, Integer, Decimal, Numeric, VarNumeric>},
    {ItemType::Int8, 3, kTry<TinyInt, SmallInt, Integer, BigInt, Decimal, Numeric, VarNumeric>},
    {ItemType::Int16, 5, kTry<SmallInt, Integer, BigInt, Decimal, Numeric, VarNumeric>},
    {ItemType::Int32, 10, kTry<Integer, BigInt, Decimal, Numeric, VarNumeric>},
    {ItemType::Int64, 19, kTry<BigInt, Decimal, Numeric, VarNumeric, Integer>},
    {ItemType::UInt8, 3,
     kTry<UnsignedTinyInt, SmallInt, UnsignedSmallInt, Integer, UnsignedInt, Decimal, Numeric, VarNumeric>},
    {ItemType::UInt16, 5, kTry<UnsignedSmallInt, Integer, UnsignedInt, Decimal, Numeric, VarNumeric>},
    {ItemType::UInt32, 10, kTry<UnsignedInt, Decimal, Numeric, VarNumeric, Integer>},
    {ItemType::UInt64, 20, kTry<UnsignedBigInt, Decimal, Numeric, VarNumeric, Integer>},

    {ItemType::Float, 28, kTry<Single, Double, Decimal, Numeric, VarNumeric, Integer>},
    {ItemType::Double, 28, kTry<Double, Decimal, Numeric, VarNumeric, Integer>},
    {ItemType::Currency, 24,
     kTry<ado::DataType::Currency, Decimal, Numeric, VarNumeric, Double, Single, Integer>},
    {ItemType::Decimal, 0, kTry<Decimal, Numeric, VarNumeric, Double, Integer>},

    {ItemType::Char, 0, kTry<Char, WChar, VarChar, VarWChar, BStr>},
    {ItemType::Text, 0, kTry<VarChar, VarWChar, BStr, LongVarChar, LongVarWChar>},
    {ItemType::FixedText, 0, kTry<VarChar, VarWChar, BStr, LongVarChar, LongVarWChar>},
    {ItemType::WideText, 0, kTry<VarWChar, BStr, LongVarWChar>},
    {ItemType::TextMemo, 0, kTry<LongVarChar, LongVarWChar, LongVarBinary>},
    {ItemType::WideTextMemo, 0, kTry<LongVarWChar, LongVarBinary>},
    {ItemType::VarBinary, 0, kTry<VarBinary, Binary>},
    {ItemType::BinaryMemo, 0, kTry<LongVarBinary>},

    {ItemType::Date, 0, kTry<Date, DBDate, DBTimeStamp, Double>},
    {ItemType::DateTime, 0, kTry<Date, DBTimeStamp, DBDate, Double>},  // DBDate has no time of day
    {ItemType::Time, 0, kTry<DBTime, DBTimeStamp, DBDate, Date, Double>},
    {ItemType::Opaque8, 0,
     kTry<DBTimeStamp, Date, DBDate, Double, VarChar, VarWChar, BStr, LongVarChar, LongVarWChar>},

    {ItemType::Linked1, 0, kTry<Integer, BigInt, Decimal, Numeric, VarNumeric>},
    {ItemType::Linked2, 0, kTry<VarBinary, Binary>},
};

const ColumnTypes* pFindColumnTypes(ItemType type) {
    const auto* found = std::find_if(std::begin(kColumnTypes), std::end(kColumnTypes),
                                     [&](const ColumnTypes& types) { return types.item == type; });
    return found == std::end(kColumnTypes) ? nullptr : found;
}

}  // namespace

std::span<const ado::DataType> GetTypeCandidates(ItemType type, OnItem names) {
    if (const ColumnTypes* types = pFindColumnTypes(type))
        return types->candidates;
    _CXErrorModule17 error =
        MakeError(ErrorId::TableDefinitionFailed, {SourceFile::ColumnTypeCandidates, 1}, names, names.file);
    error.AppendDebugMessage(MessageId::ColumnTypeDetail, names.item, type);
    throw _CXErrorModule17(std::move(error));
}

// A Decimal item brings its own digits: 8 before the point and a scale of 2 give precision 10 and
// scale 2. Other items take the precision of their row, and only Currency adds a scale, which
// leaves 18 of its 24 digits before the point. Without a scale AppendColumnAs does not set one.
DecimalShape GetDecimalShape(const IItemDescription& item) {
    constexpr uint8_t kCurrencyDecimals = 6;
    if (item.nGetType() == ItemType::Decimal)
        return {item.nGetIntegerDigits() + item.nGetScale(), static_cast<uint8_t>(item.nGetScale())};
    const ColumnTypes* types = pFindColumnTypes(item.nGetType());
    DecimalShape shape{types ? types->decimalDigits : 0};
    if (item.nGetType() == ItemType::Currency)
        shape.scale = kCurrencyDecimals;
    return shape;
}

}  // namespace ov
