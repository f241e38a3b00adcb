#include "sql/statement/sql_value_ref.h"

#include "foundation/errors/make_error.h"
#include "framework/record/data_item.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

namespace {

// Neither is there, or both are and have the same name.
bool bSameItem(const IItemDescription* a, const IItemDescription* b) {
    return a && b ? TextView(a->pszGetName()) == TextView(b->pszGetName()) : a == b;
}

}  // namespace

CSqlValueRef::CSqlValueRef(CItemValueBuffer& buffer, size_t position, ValueRefFlags flags, TextView name)
    : m_buffer(&buffer), m_position(position), m_flags(flags), m_name(name) {}

CSqlValueRef::~CSqlValueRef() = default;

Ref<CSqlValueRef> CSqlValueRef::pClone(size_t position) const {
    auto clone = MakeRef<CSqlValueRef>(*m_buffer, position, m_flags, m_name);
    clone->m_item = m_item;
    clone->m_description = m_description;
    clone->m_escape = m_escape;
    return clone;
}

bool CSqlValueRef::bIsCursorParameter() const {
    return m_flags.bHas(ValueRefFlag::CursorParameter);
}

void CSqlValueRef::SetItem(CDataItem* item) {
    m_item = Ref<CDataItem>(item);
    SetDescription(item ? &item->GetDescription() : nullptr);
}

CTypedValue CSqlValueRef::GetValue() const {
    return m_buffer->GetValueOrNull();
}

LiteralTypes CSqlValueRef::GetLiteralTypes() const {
    return {m_description ? m_description->nGetType() : m_buffer->nGetBoundItemType(),
            m_buffer->nGetItemType()};
}

bool CSqlValueRef::bResolvePendingValue(CErrorContext* errors) {
    if (!m_flags.bHas(ValueRefFlag::FileName))
        return true;
    CTypedValue path = GetValue();
    if (bFailed(path.nChangeType(ValueType::UnicodeString)))
        path.Clear();
    const FileContent content =
        m_flags.bHas(ValueRefFlag::FileAsText) ? FileContent::Text : FileContent::Binary;
    if (!m_buffer->bLoadFromFile(path.GetWideText(), content, errors))
        return false;
    m_flags.Clear(ValueRefFlag::FileName);
    return true;
}

bool CSqlValueRef::bEquals(const IValueRef& other) const {
    return this == &other ||
           (m_position == other.nGetPosition() && m_flags == other.GetFlags() &&
            m_escape == other.nGetEscapeCharacter() && !m_item == !other.pGetItem() &&
            bSameItem(m_description.Get(), other.pGetDescription()) && m_buffer->bEquals(other.GetBuffer()));
}

}  // namespace ov
