// Families of value types. A provider that refuses a family as parameters gets it as literals.
#pragma once

#include <cstdint>

#include "ov/flags.h"

namespace ov {

class CTypedValue;

enum class TypeClass : uint32_t {
    Integer = 0x01,
    Real = 0x02,
    Text = 0x04,
    DateTime = 0x08,
    Binary = 0x10,
    Boolean = 0x20,
    Decimal = 0x40,
};
using TypeClasses = Flags<TypeClass>;

inline constexpr TypeClasses kAllTypeClasses = TypeClasses::FromBits(0x7F);

// Empty for a value of no class.
TypeClasses TypeClassOfValue(const CTypedValue& value);

// Whether the value is to be a literal when those classes are. As soon as any class is, so are the
// values of no class and the empty texts.
bool bValueFitsTypeClasses(const CTypedValue& value, TypeClasses classes);

}  // namespace ov
