/*
 * Turns a type declared by an engine, such as "VARCHAR(40)", into a ColumnType with size,
 * precision and scale, and sorts types into families. ParseColumnType cuts the parentheses out of
 * the declaration, finds the remaining name with eTypeNamed, and hands the type to MakeColumnType
 * along with the numbers that nNumberAfter reads from the uncut declaration. MakeColumnType may
 * answer with a different type than it was given, so callers should read the type from the result.
 */
#include "testbed/ado/database/column_type.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;

constexpr int32_t kLongBytes = std::numeric_limits<int32_t>::max();

// Each list is divided by commas.
constexpr TypeText kUsualNames[] = {
    {DataType::Boolean, "BOOLEAN,BOOL,BIT"},
    {DataType::TinyInt, "TINYINT"},
    {DataType::SmallInt, "SMALLINT,INT2,YEAR"},
    {DataType::Integer, "INTEGER,INT,INT4,MEDIUMINT,SERIAL"},
    {DataType::BigInt, "BIGINT,INT8,BIGSERIAL"},
    {DataType::UnsignedTinyInt, "TINYINT UNSIGNED,BYTE"},
    {DataType::UnsignedSmallInt, "SMALLINT UNSIGNED"},
    {DataType::UnsignedInt, "INT UNSIGNED,INTEGER UNSIGNED,MEDIUMINT UNSIGNED"},
    {DataType::UnsignedBigInt, "BIGINT UNSIGNED"},
    {DataType::Single, "FLOAT4"},
    {DataType::Double, "DOUBLE,DOUBLE PRECISION,FLOAT,FLOAT8,REAL"},
    {DataType::Currency, "MONEY,CURRENCY"},
    {DataType::Numeric, "NUMERIC,DECIMAL,NUMBER"},
    {DataType::Date, "OLEDATE"},
    {DataType::DBDate, "DATE"},
    {DataType::DBTime, "TIME,TIME WITHOUT TIME ZONE"},
    {DataType::DBTimeStamp,
     "TIMESTAMP,DATETIME,TIMESTAMPTZ,TIMESTAMP WITHOUT TIME ZONE,TIMESTAMP WITH TIME ZONE"},
    {DataType::Guid, "UUID,GUID,UNIQUEIDENTIFIER"},
    {DataType::VarChar, "VARCHAR2"},
    {DataType::LongVarChar, "CLOB"},
    {DataType::WChar, "CHAR,CHARACTER,NCHAR,BPCHAR"},
    {DataType::VarWChar, "VARCHAR,CHARACTER VARYING,NVARCHAR,NVARCHAR2"},
    {DataType::Binary, "BINARY"},
    {DataType::VarBinary, "VARBINARY,RAW"},
    {DataType::LongVarBinary, "BLOB,TINYBLOB,MEDIUMBLOB,LONGBLOB,BYTEA,IMAGE,LONG RAW"},
};

DataType eTypeNamed(const EngineTraits& engine, std::string_view name) {
    // Built on the first call and then shared by all engines. The keys are views into the literals
    // of kUsualNames, which live as long as the program.
    static const auto usual = [] {
        std::map<std::string_view, DataType> types;
        for (auto [type, names] : kUsualNames) {
            for (size_t start = 0, end = 0; end < names.size(); start = end + 1) {
                // The last name has no comma behind it, so find gives npos and min turns that into
                // the end of the list. For "BOOLEAN,BOOL,BIT" the pieces are 0 to 7, 8 to 12 and
                // 13 to 16; start then becomes 17 and the loop stops.
                end = std::min(names.find(',', start), names.size());
                types[names.substr(start, end - start)] = type;
            }
        }
        return types;
    }();

    // The engine's own names come first, so an engine can give a usual name another meaning. Each
    // is compared whole here, not split at commas.
    for (const TypeText& own : engine.typeNames) {
        if (own.text == name)
            return own.type;
    }
    const auto found = usual.find(name);
    return found == usual.end() ? DataType::LongVarWChar : found->second;
}

// Gives 0 when the mark is missing, when no number follows it, or when the number does not fit,
// because from_chars then leaves its target alone. So "varchar(max)" has size 0, which
// MakeColumnType takes as undeclared.
int32_t nNumberAfter(std::string_view text, char mark) {
    int32_t number = 0;
    if (const size_t at = text.find(mark); at != text.npos) {
        // from_chars does not skip spaces itself, and "decimal(12, 2)" has one after the comma.
        const size_t digits = std::min(text.find_first_not_of(' ', at + 1), text.size());
        std::from_chars(text.data() + digits, text.data() + text.size(), number);
    }
    return number;
}

}  // namespace

Family ColumnType::eGetFamily() const {
    switch (type) {
        case DataType::Boolean: return Family::Boolean;
        case DataType::TinyInt:
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::BigInt:
        case DataType::UnsignedTinyInt:
        case DataType::UnsignedSmallInt:
        case DataType::UnsignedInt:
        case DataType::UnsignedBigInt: return Family::Integer;
        case DataType::Single:
        case DataType::Double: return Family::Real;
        case DataType::Currency:
        case DataType::Numeric: return Family::Decimal;
        case DataType::Date:
        case DataType::DBDate:
        case DataType::DBTime:
        case DataType::DBTimeStamp: return Family::Moment;
        case DataType::Guid: return Family::Guid;
        case DataType::Binary:
        case DataType::VarBinary:
        case DataType::LongVarBinary: return Family::Bytes;
        // Also catches types that the switch does not name, so a new DataType is a text until it
        // gets a case.
        default: return Family::Text;
    }
}

bool ColumnType::bIsLong() const {
    return type == DataType::LongVarChar || type == DataType::LongVarWChar || type == DataType::LongVarBinary;
}

bool ColumnType::bIsFixed() const {
    return !bIsLong() && type != DataType::VarChar && type != DataType::VarWChar &&
           type != DataType::VarBinary;
}

ColumnType MakeColumnType(DataType type, int32_t sizeOrPrecision, int32_t scale) {
    // A positive size keeps the type: VARCHAR(40) stays VarWChar with size 40. Without one, the
    // type itself changes to its long form. The recursion ends there, since the long types do not
    // use this helper.
    const auto sized = [&](DataType longType) {
        return sizeOrPrecision > 0 ? ColumnType{type, sizeOrPrecision} : MakeColumnType(longType);
    };
    switch (type) {
        case DataType::Boolean: return {type, 2};
        case DataType::TinyInt:
        case DataType::UnsignedTinyInt: return {type, 1, 3};
        case DataType::SmallInt:
        case DataType::UnsignedSmallInt: return {type, 2, 5};
        case DataType::Integer:
        case DataType::UnsignedInt: return {type, 4, 10};
        case DataType::BigInt: return {type, 8, 19};
        case DataType::UnsignedBigInt: return {type, 8, 20};
        case DataType::Single: return {type, 4, 7};
        case DataType::Double: return {type, 8, 15};
        case DataType::Currency: return {type, 8, 19, 4};
        // Here the first number is the precision, not the size, which stays 19. NUMERIC(12,2)
        // gives size 19, precision 12 and scale 2.
        case DataType::Numeric: return {type, 19, sizeOrPrecision, scale};
        case DataType::Date: return {type, 8};
        case DataType::DBDate:
        case DataType::DBTime: return {type, 6};
        case DataType::DBTimeStamp: return {type, 16, 23, 3};
        case DataType::Guid: return {type, 16};
        // Unlike a VARCHAR, a CHAR without a length does not become long but holds one character.
        case DataType::WChar: return {type, std::max(sizeOrPrecision, 1)};
        case DataType::VarChar: return sized(DataType::LongVarChar);
        case DataType::VarWChar: return sized(DataType::LongVarWChar);
        case DataType::Binary:
        case DataType::VarBinary: return sized(DataType::LongVarBinary);
        // The size counts characters, and a wide one takes two bytes, hence half of the byte
        // limit: 1073741823.
        case DataType::LongVarWChar: return {type, kLongBytes / 2};
        default: return {type, kLongBytes};
    }
}

ColumnType ParseColumnType(const EngineTraits& engine, std::string_view declaration) {
    std::string name = UpperAscii(declaration);
    if (const size_t open = name.find('('); open != name.npos) {
        // Spaces before the parenthesis go too, while words after it stay: "INT (10) UNSIGNED"
        // becomes "INT UNSIGNED". If a name is followed by an unclosed parenthesis, npos + 1 wraps
        // to 0 and the count to a huge number, so the rest of the text is erased.
        const size_t start = name.find_last_not_of(' ', open - 1) + 1;
        name.erase(start, name.find(')', open) + 1 - start);
    }
    return MakeColumnType(eTypeNamed(engine, name), nNumberAfter(declaration, '('),
                          nNumberAfter(declaration, ','));
}

}  // namespace ov::testbed::provider
