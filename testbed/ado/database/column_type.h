// A column's type as ADO shows it, and the way from and to the engine's declaration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ado_constants.h"
#include "testbed/ado/database/engine.h"

namespace ov::testbed::provider {

// The types of one family are stored and converted alike.
enum class Family { Boolean, Integer, Real, Decimal, Moment, Guid, Text, Bytes };

struct ColumnType {
    ado::DataType type = ado::DataType::VarWChar;
    // Characters for a text, otherwise bytes.
    int32_t size = 0;
    // 0 for a decimal whose digits are not declared.
    int32_t precision = 0;
    int32_t scale = 0;

    Family eGetFamily() const;
    bool bIsLong() const;
    bool bIsFixed() const;
    OdbcForm eGetForm() const { return eGetFamily() == Family::Bytes ? OdbcForm::Bytes : OdbcForm::Text; }
};

// With the size and precision that the type has by nature. A text or binary without a size is a long one.
ColumnType MakeColumnType(ado::DataType type, int32_t sizeOrPrecision = 0, int32_t scale = 0);

// Reads "numeric(12,2)" or "int(10) unsigned". A name that is not known is a text.
ColumnType ParseColumnType(const EngineTraits& engine, std::string_view declaration);

}  // namespace ov::testbed::provider
