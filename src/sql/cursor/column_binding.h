#pragma once

#include "foundation/ref_object.h"
#include "framework/record/data_item.h"

namespace ov {

// Ties an item to a column of a result, for an access method that fetches a row straight into the items'
// value buffers.
class CColumnBinding final : public CRefObject {
public:
    CColumnBinding(CDataItem& item, int column) : m_item(&item), m_column(column) {}

    CDataItem& Item() const { return *m_item; }
    int nGetColumn() const { return m_column; }
    // Has the item's buffer take in what the fetch left there.
    bool bAfterFetch(CErrorContext* errors);

private:
    const Ref<CDataItem> m_item;
    const int m_column;
};

}  // namespace ov
