/*
 * Ties an item to the layout that holds its value, and answers questions about it from its own
 * description and its column's. AttachToLayout sets the owner first, because the connection, the
 * column type and the SQL names are all reached through it. m_nullForms is worked out again when
 * the column or the owner changes, and BuildSqlNames and SetTableAlias drop the cached qualified
 * name.
 */
#include "framework/record/data_item.h"

#include <algorithm>
#include <initializer_list>

#include "framework/ports/connection.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"

namespace ov {
namespace {

constexpr bool bIsDateType(ItemType type) {
    return type == ItemType::Date || type == ItemType::AltDate;
}

constexpr bool bIsTextItemType(ItemType type) {
    switch (type) {
        case ItemType::Text:
        case ItemType::TextMemo:
        case ItemType::WideText:
        case ItemType::WideTextMemo:
        case ItemType::Char: return true;
        default: return false;
    }
}

}  // namespace

CNullForms::CNullForms(ItemType item, ItemType column) {
    const auto either = [&](std::initializer_list<ItemType> types) {
        return std::ranges::any_of(types, [&](ItemType type) { return type == item || type == column; });
    };
    using enum ItemType;
    // A Text item over a Date column sets both m_date and m_text. A Time item over a DateTime
    // column sets m_time and leaves m_date clear, so its empty value is not taken for an empty
    // date.
    m_date = bIsDateType(item) || bIsDateType(column) || (either({DateTime}) && item != Time);
    m_text = bIsTextItemType(item) || bIsTextItemType(column);
    m_bytes = either({VarBinary, BinaryMemo});
    m_time = either({Time});
}

CDataItem::CDataItem(IItemDescription& description)
    : m_description(&description), m_nullForms(description.nGetType(), ItemType::None) {}

CDataItem::~CDataItem() = default;

void CDataItem::AttachToLayout(CRecordLayout& layout, CItemDescription* column, CErrorContext* errors) {
    m_owner = &layout;
    SetColumnDescription(column);
    BuildSqlNames(errors);
    BindValueBuffer();
}

// Binding again keeps an existing buffer object but loses a memo's value, since its buffer is
// cleared and its file dropped.
void CDataItem::BindValueBuffer() {
    m_nullForms = {nGetType(), nGetColumnType()};
    if (bIsComposite())
        return;
    if (!m_buffer)
        m_buffer = pGetConnection()->pNewValueBuffer();
    if (bIsMemo()) {
        PrepareValueBuffer(*m_buffer);
        m_buffer->ClearToNull();
        DropMemoFile();
        m_owner->BindMemoValue(*this, *m_buffer);
    } else {
        // The buffer points into the current image, so it must be bound again if that memory
        // moves. A null place is bound with size 0.
        void* place = pGetCurrentData();
        m_buffer->BindCallerBuffer(place, place ? nGetSize() : 0);
        m_buffer->SetDescriptions(m_description.Get(), m_column.Get());
    }
}

void CDataItem::DetachFromLayout() {
    m_owner = nullptr;
    m_buffer.Reset();  // it points into the layout's record
    // With the owner gone nGetColumnType gives None, so the item's own type alone decides,
    // although the column description stays.
    m_nullForms = {nGetType(), nGetColumnType()};
}

void CDataItem::SetColumnDescription(CItemDescription* column) {
    m_column = Ref<CItemDescription>(column);
    m_nullForms = {nGetType(), nGetColumnType()};
}

void CDataItem::PrepareValueBuffer(CItemValueBuffer& buffer, ValueType type) const {
    // Empty selects the item's own value type; a memo gets size 0 in place of its described size.
    buffer.SetTypedMode(type == ValueType::Empty ? nGetValueType() : type, bIsMemo() ? 0 : nGetSize());
    buffer.SetDescriptions(m_description.Get(), m_column.Get());
}

bool CDataItem::bHasComponent(const CDataItem& item) const {
    return std::ranges::any_of(m_components, [&](const Ref<CDataItem>& own) { return own == &item; });
}

IConnection* CDataItem::pGetConnection() const {
    return m_owner ? m_owner->pGetConnection() : nullptr;
}

CQueryDescription* CDataItem::pGetQueryDescription() const {
    return m_owner ? m_owner->pGetQueryDescription() : nullptr;
}

bool CDataItem::bIsQuerySource() const {
    return m_owner && m_owner->bIsQuerySource();
}

bool CDataItem::bIsQueryExpression() const {
    if (!bIsQuerySource())
        return false;
    const CItemDescription* own = CItemDescription::pFromInterface(m_description.Get());
    return own && own->nGetQueryColumnKind() != 0;
}

int CDataItem::nGetMemoIndex() const {
    if (!m_owner)
        return -1;
    const DataItems& memos = m_owner->GetMemoItems();
    const auto place = std::ranges::find(memos, this, &Ref<CDataItem>::Get);
    return place == memos.end() ? -1 : static_cast<int>(place - memos.begin());
}

// None unless there is a column, a connection and its acceptance of the native type; CNullForms
// then goes by the item's type alone.
ItemType CDataItem::nGetColumnType() const {
    const IConnection* connection = pGetConnection();
    if (!m_column || !connection || !connection->bAcceptsNativeType(m_column->nGetNativeTypeCode()))
        return ItemType::None;
    return m_column->nGetNativeItemType();
}

bool CDataItem::bEmptyIsNull() const {
    const IConnection* connection = pGetConnection();
    return connection && connection->GetRules().emptyTextIsNull;
}

bool CDataItem::bAcceptsNullValue() const {
    // The column's word wins; the item's own description counts only where no column is known.
    return m_column ? m_column->bIsNullable() != 0 : bAcceptsNull(*m_description);
}

bool CDataItem::bIdentifiesRecord() const {
    // The ov:: is needed, as inside the class the plain name finds this member, which takes no
    // arguments.
    return ov::bIdentifiesRecord(*m_description) || (m_column && ov::bIdentifiesRecord(*m_column));
}

bool CDataItem::bIsUniqueKey() const {
    return m_description->bIsUniqueKey() || (m_column && m_column->bIsUniqueKey());
}

TextView CDataItem::pszGetColumnName() const {
    const TextView column = m_description->pszGetBaseColumn();
    return column.empty() ? pszGetName() : column;
}

void CDataItem::BuildSqlNames(CErrorContext* errors) {
    // Must run while attached, since the connection is used without a check.
    IConnection& connection = *pGetConnection();
    m_sqlItemName = connection.QuoteIdentifier(pszGetName(), errors);
    m_sqlColumnName = connection.QuoteIdentifier(pszGetColumnName(), errors);
    m_qualifiedName.Empty();
}

void CDataItem::SetTableAlias(TextView alias, TextView quotedAlias) {
    m_tableAlias = alias;
    m_sqlTableAlias = quotedAlias;
    m_qualifiedName.Empty();
}

TextView CDataItem::pszGetQualifiedName(NameForm form, CErrorContext* errors) {
    if (form == NameForm::Item)
        return m_sqlItemName;
    if (!bIsQuerySource())
        return m_sqlColumnName;
    if (m_qualifiedName.bIsEmpty()) {
        // The quoted alias wins over the base table's name: alias a and column b give a.b even
        // when the item names a table. Without either, the column name stands alone.
        CWideString table = m_sqlTableAlias;
        if (table.bIsEmpty() && !pszGetTableQualifier().empty())
            table = pGetConnection()->QuoteIdentifier(pszGetTableQualifier(), errors);
        m_qualifiedName = table.bIsEmpty() ? m_sqlColumnName : table + u'.' + m_sqlColumnName;
    }
    return m_qualifiedName;
}

}  // namespace ov
