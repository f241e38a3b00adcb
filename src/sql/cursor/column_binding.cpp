#include "sql/cursor/column_binding.h"

#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"

namespace ov {

bool CColumnBinding::bAfterFetch(CErrorContext* errors) {
    CItemValueBuffer* buffer = m_item->pGetValueBuffer();
    const CRecordLayout* layout = m_item->pGetLayout();
    return !buffer || buffer->bAfterFetch(layout ? layout->pGetCurrentImage() : nullptr, errors);
}

}  // namespace ov
