#include "testbed/host/host_item.h"

#include <stdexcept>

#include "ov/host_numeric.h"

namespace ov::testbed {
namespace {

int32_t nElementSize(const ItemDeclaration& declaration) {
    using enum ItemType;
    switch (declaration.type) {
        case Int8:
        case UInt8:
        case Char:
        case Boolean: return 1;
        case Int16:
        case UInt16: return 2;
        case Int32:
        case UInt32:
        case AutoId32:
        case Float:
        case Linked1: return 4;
        case Date:
        case AltDate: return kDateDigits + 1;
        case Time: return kTimeDigits + 1;
        case Currency: return 10;
        case Decimal: return nNumericByteCount(declaration.length + declaration.scale);
        case Text: return declaration.length + 1;
        case WideText: return (declaration.length + 1) * 2;
        case VarBinary: return declaration.length + 2;
        case FixedText:
        case FixedBinary:
        case Linked2: return declaration.length;
        default: return 8;
    }
}

}  // namespace

HostItem::HostItem(const ItemDeclaration& declaration, Place place,
                   std::vector<Ref<IItemDescription>> components)
    : Counted(kKind),
      m_declaration(declaration),
      m_place(std::move(place)),
      m_components(std::move(components)),
      m_name(Widen(declaration.name)),
      m_expression(Widen(declaration.expression)),
      m_size(m_components.empty() ? nElementSize(declaration) : 0) {
    for (const Ref<IItemDescription>& component : m_components)
        m_size += component->nGetCapacity(kWholeItem) * (component->nGetType() == ItemType::WideText ? 2 : 1);
    if (bIsCompositeKey() && !bIsUniqueKey())
        m_declaration.key.Set(KeyFlag::Duplicates);
}

int32_t HostItem::nGetCapacity(int32_t element) const {
    const ItemType type = m_declaration.type;
    const bool framed = type == ItemType::Text || type == ItemType::WideText || type == ItemType::VarBinary;
    return (framed && !bIsCompositeKey() ? m_declaration.length : m_size) *
           (element == kWholeItem ? m_declaration.dimension : 1);
}

Flag HostItem::bIsDescending(int32_t component) const {
    if (component < 1 || component > nGetSubItemCount())
        return m_declaration.key.bHas(KeyFlag::Descending);
    return m_declaration.components[static_cast<size_t>(component) - 1].starts_with('-');
}

IItemDescription* HostItem::pGetSubItem(int32_t number) const {
    if (number < 1 || number > nGetSubItemCount())
        return nullptr;
    return Ref(m_components[static_cast<size_t>(number) - 1]).Detach();
}

Flag HostItem::bIsNullable() const {
    return m_declaration.nullable && !bIsPrimaryKey() && !bIsAutoIdItemType(m_declaration.type);
}

void* HostItem::pDestroy(uint32_t) {
    throw std::logic_error("only the host destroys its items");
}

}  // namespace ov::testbed
