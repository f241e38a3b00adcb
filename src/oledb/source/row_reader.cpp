#include "oledb/source/row_reader.h"

#include <exception>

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
    m_firstField = nullptr;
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
            image->bLocatePresentBit(item->GetDescription(), column.present) &&
            column.buffer->pGetVariant()) {
            column.field = &rows.GetField(index);
            column.variant = column.buffer->pGetVariant();
            if (!m_firstField)
                m_firstField = column.field;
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
// it did: the loop notes the field whose call threw, and what was thrown is told after the row, under that
// field's guard. What the module's own steps throw between the calls (an exhausted heap in a conversion, say)
// is no failure of the provider's, and neither is a heap exhausted while the field's error is made: each goes
// on as it is, to be told as on the item's own road.
bool CRowReader::bReadColumns(ICursor& cursor, IConnection& connection, CErrorContext* errors) {
    if (!m_firstField)
        return bReadOnItemRoads(cursor, errors);
    m_image->ForgetRefusals();
    CAdoField* failing = nullptr;
    std::exception_ptr thrown;
    bool read = false;
    try {
        read = bReadFields(failing, cursor, errors);
    } catch (...) {
        thrown = std::current_exception();
    }
    ResetLocaleFor(m_firstField->ValueSite().connection);  // as the guard of a value's read does, once a row
    if (!thrown)
        return read;
    return bCatchErrors({errors, &connection}, [&] {
        if (!failing)
            std::rethrow_exception(thrown);
        return GuardWith(
            failing->ValueSite(), [&]() -> bool { std::rethrow_exception(thrown); },
            [&](const ComError& failure) { return failing->MakeValueError(failure); });
    });
}

bool CRowReader::bReadFields(CAdoField*& failing, ICursor& cursor, CErrorContext* errors) {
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
        // A handler costs nothing until something is thrown, where a note of each call would cost two stores.
        try {
            column.field->GetValueUnguarded(*column.variant);
        } catch (...) {
            failing = column.field;
            throw;
        }
        const bool imported = column.variant->vt == column.plainType
                                  ? column.import(*column.buffer, *column.variant, errors)
                                  : bImportOther(column, errors);
        if (!imported)
            return false;
        // An item without a value also has its storage cleared, which the item knows how to do.
        if (column.buffer->bIsNull())
            column.item->SetPresent(false);
        else
            image.MarkPresent(column.present);
    }
    return true;
}

bool CRowReader::bImportInGeneral(CItemValueBuffer& buffer, const com::Variant&, CErrorContext* errors) {
    return buffer.bAfterFetch(nullptr, errors);
}

// The first value of a type that has a plain import chooses it for the column. NULL, EMPTY and the other
// types take the buffer's general import.
bool CRowReader::bImportOther(Column& column, CErrorContext* errors) {
    if (column.plainType == com::VarType::Empty) {
        const com::VarType type = column.variant->vt;
        if (const CVariantValueBuffer::PlainImport import = CVariantValueBuffer::pGetPlainImport(type)) {
            column.import = import;
            column.plainType = type;
            return import(*column.buffer, *column.variant, errors);
        }
    }
    return bImportInGeneral(*column.buffer, *column.variant, errors);
}

bool CRowReader::bReadOnItemRoads(ICursor& cursor, CErrorContext* errors) {
    for (const Column& column : m_columns) {
        if (!column.item->bFetchFromQuery(cursor, errors))
            return false;
    }
    return true;
}

}  // namespace ov
