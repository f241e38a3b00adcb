#include "sql/connection/type_name_map.h"

#include <algorithm>

#include "foundation/text/format.h"
#include "ov/item_description.h"

namespace ov {

CSqlTypeNameMap::CSqlTypeNameMap() {
    using enum ItemType;
    SetTypeName({AutoId64, Int64, Opaque8}, u"NUMERIC(19,0)");
    SetTypeName({Int32, UInt32, AutoId32, Linked1}, u"INTEGER");
    SetTypeName({Int16, Int8, UInt16, UInt8, Boolean}, u"SMALLINT");
    SetTypeName({UInt64}, u"NUMERIC(20,0)");
    SetTypeName({Currency}, u"NUMERIC(24,6)");
    SetTypeName({Decimal}, u"NUMERIC(%d,%d)");
    SetTypeName({Float}, u"REAL");
    SetTypeName({Double, AltDouble}, u"FLOAT");
    SetTypeName({Char}, u"CHARACTER");
    SetTypeName({FixedText}, u"CHARACTER(%d)");
    SetTypeName({Text}, u"VARCHAR(%d)");
    SetTypeName({TextMemo}, u"TEXT");
    SetTypeName({WideText}, u"NVARCHAR(%d)");
    SetTypeName({WideTextMemo}, u"NTEXT");
    SetTypeName({VarBinary, Linked2}, u"VARBINARY(%d)");
    SetTypeName({AltDate, Date}, u"DATE");
    SetTypeName({Time}, u"TIME");
    SetTypeName({DateTime}, u"TIMESTAMP");
}

void CSqlTypeNameMap::SetTypeName(std::initializer_list<ItemType> types, TextView name) {
    for (const ItemType type : types)
        m_names.at(static_cast<size_t>(type)) = name;
}

bool CSqlTypeNameMap::bFormatTypeName(const IItemDescription& item, CWideString& name) const {
    const ItemType type = item.nGetType();
    const auto index = static_cast<size_t>(type);
    if (index >= m_names.size() || m_names[index].bIsEmpty())
        return false;

    constexpr int32_t kSizeOfWholeSeconds = 7;  // HHMMSS and the terminator
    const TextView format = m_names[index];
    if (type == ItemType::Decimal)
        name = Format(format, item.nGetIntegerDigits() + item.nGetScale(), item.nGetScale());
    else if (type == ItemType::Time)
        name = Format(format, std::max(0, item.nGetSize() - kSizeOfWholeSeconds));
    else
        name = Format(format, item.nGetSize());
    return true;
}

}  // namespace ov
