// The column that is asked of a provider for each type of item.
#pragma once

#include <optional>
#include <span>

#include "foundation/errors/make_error.h"
#include "ov/item_type.h"
#include "platform/ado_constants.h"

namespace ov {

class IItemDescription;

// The ADO types that can hold the item, the best first; never none. Throws, about the item named, for a
// type that no column can hold.
std::span<const ado::DataType> GetTypeCandidates(ItemType type, OnItem names);

// For when the candidate is a decimal type.
struct DecimalShape {
    int32_t precision;
    std::optional<uint8_t> scale = {};
};
DecimalShape GetDecimalShape(const IItemDescription& item);

}  // namespace ov
