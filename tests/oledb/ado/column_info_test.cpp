// How the columns of providers that have no engine here become items.

#include "oledb/ado/column_info.h"

#include <gtest/gtest.h>

#include "foundation/errors/error.h"
#include "oledb/ado/ado_connection.h"
#include "oledb/ado/ado_types.h"

namespace ov {
namespace {

using ado::DataType;

constexpr TextView kJet = u"Microsoft.Jet.OLEDB.4.0";
// Starts with the text of kJet, so it gets the same date items, but its wide text columns become
// narrow ones.
constexpr TextView kDBase = u"Microsoft.Jet.OLEDB.4.0;Extended Properties=dBase IV;";
constexpr TextView kMySql = u"MySQLProv";

// What a case says about its column. One number serves as size and as precision, since a type in
// these cases depends on one of them at most.
struct ColumnFacts {
    DataType type;
    int32_t size = 0;  // the defined size, and the precision
    TextView provider = u"SQLOLEDB";
    bool numbersItself = false;
};

// Answers the questions of CColumnInfo from fixed facts, so the choice of an item can be tested
// without a recordset. The connection is only made with a provider name and is not opened here.
class Column final : public CColumnInfo {
public:
    explicit Column(const ColumnFacts& facts)
        : m_facts(facts),
          m_connection(MakeRef<CAdoConnection>(ConnectionParameters{.provider = facts.provider})) {}

    int32_t nGetDefinedSize() override { return m_facts.size; }
    int32_t nGetNumericScale() override { return 0; }
    int32_t nGetPrecision() override { return m_facts.size; }
    TextView pszGetOwnerName() override { return u"table"; }
    CAdoConnection* pGetAdoConnection() override { return m_connection.Get(); }

private:
    CWideString ReadName() override { return u"column"; }
    DataType nGetAdoType() override { return m_facts.type; }
    bool bIsAutoIncrement() override { return m_facts.numbersItself; }
    FieldAttributes nGetAttributes() override { return {}; }

    ColumnFacts m_facts;
    Ref<CAdoConnection> m_connection;
};

TEST(ColumnInfo, ChoosesTheItemByTypeSizeAndProvider) {
    // Text needs room for its closing zero: 50 wide characters take 50 * 2 + 2 = 102 bytes, 50
    // narrow ones 51. The largest wide text is 1073741822 characters, or 2147483646 bytes; one
    // more would pass the 32-bit limit, so it becomes a memo, as does a size of -1. Binary adds
    // two bytes, 16 giving 18, and turns into a memo for the same reason. Ten digits and a sign
    // fit in 5 bytes, 38 in 16, and 39 digits fall back to a double.
    const struct {
        ColumnFacts column;
        ItemStorage item;
    } cases[] = {
        {{DataType::Integer}, {ItemType::Int32, 4}},
        {{.type = DataType::Integer, .numbersItself = true}, {ItemType::AutoId32, 4}},
        {{.type = DataType::BigInt, .numbersItself = true}, {ItemType::AutoId64, 8}},
        {{DataType::Date}, {ItemType::Date, 9}},
        {{DataType::Date, 0, kJet}, {ItemType::DateTime, 8}},
        {{DataType::DBDate, 0, kDBase}, {ItemType::DateTime, 8}},
        {{DataType::Guid}, {ItemType::Text, 39}},
        {{DataType::VarWChar, 50}, {ItemType::WideText, 102}},
        {{DataType::VarWChar, 50, kDBase}, {ItemType::Text, 51}},
        {{DataType::VarWChar, -1}, {ItemType::WideTextMemo, 8}},
        {{DataType::VarWChar, 1073741822}, {ItemType::WideText, 2147483646}},
        {{DataType::VarWChar, 1073741823}, {ItemType::WideTextMemo, 8}},
        {{DataType::VarChar, 65535}, {ItemType::Text, 65536}},
        {{DataType::VarChar, 65535, kMySql}, {ItemType::TextMemo, 8}},
        {{DataType::VarBinary, 16}, {ItemType::VarBinary, 18}},
        {{DataType::VarBinary, 2147483647}, {ItemType::BinaryMemo, 8}},
        {{DataType::Numeric, 0}, {ItemType::Decimal, 18}},
        {{DataType::Numeric, 10}, {ItemType::Decimal, 5}},
        {{DataType::Decimal, 38}, {ItemType::Decimal, 16}},
        {{DataType::VarNumeric, 39}, {ItemType::Double, 8}},
    };
    // Type and byte size are compared together, so a right type with a wrong length fails too.
    for (const auto& [column, item] : cases) {
        EXPECT_EQ(Column(column).GetItemType(), item)
            << "type " << static_cast<int>(column.type) << ", size " << column.size;
    }
}

TEST(ColumnInfo, RefusesATypeThatNoItemHolds) {
    // The last entry is a bare number, so a value outside the named types is tried as well.
    // Choosing an item throws, while the lookup of a type code answers with something that counts
    // as false.
    for (const DataType type : {DataType::Empty, DataType::UserDefined, DataType::Chapter, DataType{15}}) {
        EXPECT_THROW(Column({type}).GetItemType(), _CXErrorModule17);
        EXPECT_FALSE(nProviderTypeCode(type, false));
    }
}

TEST(ProviderTypes, OnlyTextAndBytesHaveALongForm) {
    // VarWChar goes from 20 to 7 and VarBinary from 5 to 4 when the long form is asked for. Types
    // that are long already keep their code, and Integer ignores the flag.
    const struct {
        DataType type;
        int32_t code;
        int32_t longCode;
    } cases[] = {
        {DataType::VarWChar, 20, 7},     {DataType::LongVarChar, 7, 7}, {DataType::VarBinary, 5, 4},
        {DataType::LongVarBinary, 4, 4}, {DataType::Integer, 12, 12},
    };
    for (const auto& [type, code, longCode] : cases) {
        EXPECT_EQ(nProviderTypeCode(type, false), code);
        EXPECT_EQ(nProviderTypeCode(type, true), longCode);
    }
}

}  // namespace
}  // namespace ov
