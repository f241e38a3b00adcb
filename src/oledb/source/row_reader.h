// The way of each row of a result into the record image.
#pragma once

#include <vector>

#include "framework/record/record_image.h"
#include "framework/record/record_layout.h"
#include "oledb/ado/column_reader.h"

namespace ov {

class CAdoField;
class CAdoRecordset;
class ICursor;

// Made for one recordset and one layout, at the first row that is read after either changed. It chooses once,
// for each item, its field, its value buffer and its present bit, and keeps a column reader for it, which
// chooses the import at the item's first value. Each row is then one loop: the field's VARIANT goes into the
// buffer under the field's guard, and the buffer converts it in place into the item's storage in the current
// image.
//
// An item that keeps its value apart from the image (a memo), or that its field reads in pieces (a long
// binary value), takes the item's own road, as does any item whose buffer has changed its form since.
//
// The reader lends the fields, the items and their buffers. It checks at each row that they are still the
// ones it was made for, and is made again when they are not; Forget lets go of them before they go.
class CRowReader {
public:
    // The values of the layout's items from the recordset's current row, for the cursor that reads it.
    bool bReadRow(const CRecordLayout& layout, CAdoRecordset& rows, ICursor& cursor, IConnection& connection,
                  CErrorContext* errors);
    void Forget();

private:
    struct Column {
        Ref<CDataItem> item;
        Ref<CItemValueBuffer> buffer;
        CAdoField* field;       // null for the item's own road
        com::Variant* variant;  // the buffer's, which the field fills
        CRecordImage::PresentBit present;
        CColumnReader reader = {};
    };

    bool bServes(const CRecordLayout& layout, const CAdoRecordset& rows) const;
    void Build(const CRecordLayout& layout, CAdoRecordset& rows, CErrorContext* errors);
    bool bReadColumns(ICursor& cursor, IConnection& connection, CErrorContext* errors);
    // Throws what a field's guard throws.
    bool bReadFields(ICursor& cursor, CErrorContext* errors);
    bool bReadOnItemRoads(ICursor& cursor, CErrorContext* errors);

    std::vector<Column> m_columns;
    bool m_readsFields = false;  // whether any item is filled by the reader itself
    const CRecordLayout* m_layout = nullptr;
    CRecordImage* m_image = nullptr;  // the layout's current one, where the buffers write
    const CAdoRecordset* m_rows = nullptr;
    uint32_t m_fieldsGeneration = 0;
};

}  // namespace ov
