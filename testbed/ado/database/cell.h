// A value as the engine gives it: its text or its bytes, or nothing for NULL. Rows are kept in this form, so
// that a row can be found again by exactly what was read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/automation.h"
#include "testbed/ado/database/column_type.h"

namespace ov::testbed::provider {

using Cell = std::optional<std::string>;
using CellView = std::optional<std::string_view>;

// 64-bit integers and decimals come as DECIMAL, and as a text when they have more digits than it holds.
com::Variant VariantOfCell(const ColumnType& type, CellView cell);

com::Variant TextVariant(std::string_view utf8);

// Fails, as a provider does, for a value that the column cannot hold. Decimals are rounded to its scale.
Cell CellOfVariant(const ColumnType& type, const com::VARIANT& value);

std::string LiteralOfCell(const EngineTraits& engine, const ColumnType& type, CellView cell);

// For a parameter, which has no column to tell its type.
std::string LiteralOfVariant(const EngineTraits& engine, const com::VARIANT& value);

}  // namespace ov::testbed::provider
