// The column types that each family of providers names in its own way.

#include "oledb/connection/oledb_connection.h"
#include "sql/connection/type_name_map.h"

namespace ov {

namespace {

// An empty name keeps the usual one.
struct TypeNames {
    ItemType type;
    TextView oracle = {};
    TextView sqlServer = {};
    TextView jet = {};
    TextView other = {};
};

// The columns run Oracle, SQL Server, Jet, other, and a row may stop early: Boolean differs on
// Oracle alone, Currency on Jet alone. A %d goes into the map as it stands.
constexpr TypeNames kTypeNames[] = {
    {ItemType::AutoId64, u"NUMERIC(19,0)", u"BIGINT  IDENTITY", u"COUNTER"},
    {ItemType::AutoId32, u"NUMERIC(10,0)", u"INTEGER  IDENTITY", u"COUNTER"},
    {ItemType::Boolean, u"NUMERIC(3,0)"},
    {ItemType::Int8, u"NUMERIC(3,0)", u"NUMERIC(3,0)"},
    {ItemType::UInt8, u"NUMERIC(3,0)", u"TINYINT"},
    {ItemType::Int16, u"NUMERIC(5,0)", u"NUMERIC(5,0)"},
    {ItemType::UInt16, u"NUMERIC(5,0)", u"NUMERIC(5,0)"},
    {ItemType::Int32, u"NUMERIC(10,0)", u"NUMERIC(10,0)"},
    {ItemType::UInt32, u"NUMERIC(10,0)", u"NUMERIC(10,0)"},
    {ItemType::Int64, u"NUMERIC(19,0)"},
    {ItemType::Opaque8, u"NUMERIC(19,0)"},
    {ItemType::UInt64, u"NUMERIC(20,0)", u"NUMERIC(20,0)"},
    {ItemType::Currency, {}, {}, u"DECIMAL(24,6)"},
    {ItemType::Decimal, {}, {}, u"DECIMAL(%d,%d)"},
    {ItemType::Text, u"VARCHAR2(%d)"},
    {ItemType::WideText, u"NVARCHAR2(%d)"},
    {ItemType::TextMemo, u"CLOB"},
    {ItemType::WideTextMemo, u"NCLOB"},
    {ItemType::VarBinary, u"RAW(%d)"},
    {ItemType::FixedBinary, u"BLOB", u"IMAGE", u"IMAGE", u"LONG RAW"},
    {ItemType::BinaryMemo, u"BLOB", u"IMAGE", u"IMAGE", u"LONG RAW"},
    {ItemType::Date, u"DATE", u"DATETIME"},
    {ItemType::AltDate, u"DATE", u"DATETIME"},
    {ItemType::Time, u"DATE", u"DATETIME"},
    {ItemType::DateTime, u"DATE", u"DATETIME"},
};

}  // namespace

// Writes only the differences: a type whose cell is empty is not touched, so it keeps the name
// that the map already has.
void COleDbConnection::FillTypeNames(CSqlTypeNameMap& names) {
    // The family is settled once, as a pointer to a member, and the loop then reads that one
    // column of each row. For SQL Server, UInt8 becomes TINYINT, while Text is skipped.
    const auto family = [&] {
        switch (GetQuirks().typeNames) {
            case TypeNameFamily::Oracle: return &TypeNames::oracle;
            case TypeNameFamily::SqlServer: return &TypeNames::sqlServer;
            case TypeNameFamily::Jet: return &TypeNames::jet;
            // Breaks instead of returning, so that a value outside the listed cases ends at the
            // same fallback.
            case TypeNameFamily::Other: break;
        }
        return &TypeNames::other;
    }();
    for (const TypeNames& entry : kTypeNames) {
        // For the other providers only FixedBinary and BinaryMemo pass this test, both as LONG
        // RAW.
        if (!(entry.*family).empty())
            names.SetTypeName({entry.type}, entry.*family);
    }
}

}  // namespace ov
