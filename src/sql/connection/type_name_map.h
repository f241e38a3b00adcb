// The SQL type in which a column of each item type is created.
#pragma once

#include <array>
#include <initializer_list>

#include "foundation/text/wide_string.h"
#include "ov/item_type.h"
#include "ov/text_view.h"

namespace ov {

class IItemDescription;

class CSqlTypeNameMap {
public:
    // Starts with the names that most databases take.
    CSqlTypeNameMap();

    // A name may hold "%d" for the item's size (for a time, its fraction digits), or for a decimal
    // twice: precision, then scale.
    void SetTypeName(std::initializer_list<ItemType> types, TextView name);
    // False, with `name` untouched, for an item type that has no name.
    bool bFormatTypeName(const IItemDescription& item, CWideString& name) const;

private:
    std::array<CWideString, static_cast<size_t>(ItemType::Linked2) + 1> m_names;
};

}  // namespace ov
