#include "oledb/source/row_reader.h"

#include "framework/ports/cursor.h"
#include "framework/services/error_context.h"
#include "oledb/ado/ado_recordset.h"

namespace ov {
namespace {

// Only a buffer that holds its item's place in the image and converts a VARIANT into it can be filled
// straight from the field.
bool bTakesVariant(const CItemValueBuffer& buffer) {
    return buffer.eGetMode() == CItemValueBuffer::Mode::Bound &&
           buffer.eGetTransfer() == CItemValueBuffer::Transfer::Converted;
}

}  // namespace

void CRowReader::Forget() {
    m_columns.clear();
    m_readsFields = false;
    m_layout = nullptr;
    m_image = nullptr;
    m_rows = nullptr;
}

// A layout has its items, and each item its value buffer, from the layout's build to its end, and an item
// belongs to one layout only: the first item, which the reader keeps alive, tells this layout from another
// made later at the same address. The image and the fields change while the layout stays, and are asked for
// themselves.
bool CRowReader::bServes(const CRecordLayout& layout, const CAdoRecordset& rows) const {
    const DataItems& items = layout.GetItems();
    return &layout == m_layout && &rows == m_rows && rows.nGetFieldsGeneration() == m_fieldsGeneration &&
           layout.pGetCurrentImage() == m_image && !m_columns.empty() && !items.empty() &&
           items.front() == m_columns.front().item;
}

void CRowReader::Build(const CRecordLayout& layout, CAdoRecordset& rows, CErrorContext* errors) {
    Forget();
    CRecordImage* image = layout.pGetCurrentImage();
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite())
            break;
        Column column{item, Ref<CItemValueBuffer>(item->pGetValueBuffer()), nullptr, nullptr};
        const int32_t index = item->nGetIndex();
        if (image && column.buffer && !item->bIsMemo() && column.buffer->bPrepareTransfer(errors) &&
            bTakesVariant(*column.buffer) && index >= 0 && index < rows.nGetBuiltFieldCount() &&
            image->bLocatePresentBit(item->GetDescription(), column.present) && pGetVariant(*column.buffer)) {
            column.field = &rows.GetField(index);
            column.variant = pGetVariant(*column.buffer);
            m_readsFields = true;
        }
        m_columns.push_back(std::move(column));
    }
    m_layout = &layout;
    m_image = image;
    m_rows = &rows;
    m_fieldsGeneration = rows.nGetFieldsGeneration();
}

bool CRowReader::bReadRow(const CRecordLayout& layout, CAdoRecordset& rows, ICursor& cursor,
                          IConnection& connection, CErrorContext* errors) {
    if (!bServes(layout, rows))
        Build(layout, rows, errors);
    return bReadColumns(cursor, connection, errors);
}

// A failure of a field is reported as the field's own, and a provider that throws is named at the field where
// it did: each field's guard makes that error. What the module's own steps throw between the calls (an
// exhausted heap in a conversion, say) is no failure of the provider's, and neither is a heap exhausted while
// the field's error is made: each goes on as it is, to be told as on the item's own road.
bool CRowReader::bReadColumns(ICursor& cursor, IConnection& connection, CErrorContext* errors) {
    if (!m_readsFields)
        return bReadOnItemRoads(cursor, errors);
    m_image->ForgetRefusals();
    return bCatchErrors({errors, &connection}, [&] { return bReadFields(cursor, errors); });
}

bool CRowReader::bReadFields(ICursor& cursor, CErrorContext* errors) {
    // The buffer is taken from its column again after each call out, rather than kept across it: the calls
    // leave the column as it was, and a load costs less than keeping the pointer aside. The image stays the
    // one the reader was made for while the row is read.
    CRecordImage& image = *m_image;
    for (Column& column : m_columns) {
        if (!column.variant || !bTakesVariant(*column.buffer)) {
            if (!column.item->bFetchFromQuery(cursor, errors))
                return false;
            continue;
        }
        if (!column.reader.bRead(*column.field, *column.variant, *column.buffer, errors))
            return false;
        // An item without a value also has its storage cleared, which the item knows how to do.
        if (column.buffer->bIsNull())
            column.item->SetPresent(false);
        else
            image.MarkPresent(column.present);
    }
    return true;
}

bool CRowReader::bReadOnItemRoads(ICursor& cursor, CErrorContext* errors) {
    for (const Column& column : m_columns) {
        if (!column.item->bFetchFromQuery(cursor, errors))
            return false;
    }
    return true;
}

}  // namespace ov
