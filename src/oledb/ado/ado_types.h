// ADO's data types: their names, and what they are to VARIANTs and to the host.
#pragma once

#include <optional>

#include "ov/text_view.h"
#include "platform/ado_constants.h"
#include "platform/automation_api.h"

namespace ov {

TextView pszAdoTypeName(ado::DataType type);

// The type of a parameter that holds such a VARIANT.
ado::DataType nAdoTypeFromVarType(com::VarType type);

// The host's code in the list of a provider's types; empty for a type that it has no code for.
std::optional<int32_t> nProviderTypeCode(ado::DataType type, bool isLong);

}  // namespace ov
