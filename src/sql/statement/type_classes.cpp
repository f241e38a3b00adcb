#include "sql/statement/type_classes.h"

#include "foundation/values/typed_value.h"

namespace ov {

TypeClasses TypeClassOfValue(const CTypedValue& value) {
    using enum ValueType;
    const ValueType type = value.eGetType();
    if ((type >= UInt8 && type <= Int64) || type == Word32)
        return TypeClass::Integer;
    if ((type >= RefText && type <= AnsiBuffer) || type == WideChar || type == UnicodeString)
        return TypeClass::Text;
    if ((type >= WideDate && type <= Opaque8) || type == AnsiDate || type == AnsiTime)
        return TypeClass::DateTime;
    switch (type) {
        case Float:
        case Double: return TypeClass::Real;
        case Binary:
        case BufferRef: return TypeClass::Binary;
        case Boolean: return TypeClass::Boolean;
        case Currency:
        case Numeric: return TypeClass::Decimal;
        default: return {};
    }
}

bool bValueFitsTypeClasses(const CTypedValue& value, TypeClasses classes) {
    if (classes.bIsEmpty())
        return false;
    return classes.bHas(TypeClassOfValue(value)) ||
           (bIsPlainTextType(value.eGetType()) && value.GetBytes().empty());
}

}  // namespace ov
