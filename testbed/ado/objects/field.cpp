/*
 * Serves one column of a cursor as an ADO field. Its calls pass through ServeOpen, which refuses
 * them once the cursor is closed. Facts about the column come from the cursor's column list,
 * values from its current row, so a field follows the cursor as it moves. Long values can also
 * travel in chunks; how far that has come is kept in the cursor's chunk state, which put_Value,
 * GetChunk and AppendChunk share.
 */
#include "testbed/ado/objects/field.h"

namespace ov::testbed::provider {

using ado::DataType;
using ado::FieldAttribute;
using com::Variant;

// The members are set in the order of their declaration, and each relies on the one before: the
// argument cursor is already moved from when m_source is bound, so m_cursor must be used.
CField::CField(ErrorListPointer errors, std::shared_ptr<CCursor> cursor, size_t column)
    : ComObject(std::move(errors)),
      m_cursor(std::move(cursor)),
      m_column(column),
      m_source(m_cursor->GetColumns()[column]),
      m_type(m_source.schema.type) {}

template <class Work>
HResult CField::ServeOpen(const char* member, Work work) {
    return Serve({member, m_source.label}, [&] {
        if (!m_cursor->bIsOpen())
            throw Failure(ado::ErrorNumber::ObjectNotSet, "The field's recordset was closed.");
        work();
    });
}

void CField::RequireLong() const {
    if (!m_type.bIsLong())
        throw Failure(ado::ErrorNumber::IllegalOperation, "Only a long field moves in chunks.");
}

HResult CField::get_Properties(ado::Properties** properties) {
    return ServeOpen("Field.get_Properties", [&] {
        // A provider without identity properties answers an empty collection, not a failure.
        const bool served = m_cursor->GetSession().GetPersonality().hasIdentityProperties;
        *properties = pNewProperties(
            m_errors, served ? MakeRef<CProperty>("ISAUTOINCREMENT", m_source.schema.identity) : nullptr);
    });
}

HResult CField::get_Name(BSTR* name) {
    return ServeOpen("Field.get_Name", [&] { *name = NewBstr(m_source.label); });
}

HResult CField::get_Type(DataType* type) {
    return ServeOpen("Field.get_Type", [&] { *type = m_type.type; });
}

HResult CField::get_DefinedSize(int32_t* size) {
    return ServeOpen("Field.get_DefinedSize", [&] { *size = m_type.size; });
}

// Capped because the answer is one byte: 300 gives 255, where a bare cast would give 44.
HResult CField::get_Precision(uint8_t* digits) {
    return ServeOpen("Field.get_Precision",
                     [&] { *digits = static_cast<uint8_t>(std::min(m_type.precision, 255)); });
}

HResult CField::get_NumericScale(uint8_t* decimals) {
    return ServeOpen("Field.get_NumericScale",
                     [&] { *decimals = static_cast<uint8_t>(std::min(m_type.scale, 255)); });
}

HResult CField::get_Attributes(int32_t* attributes) {
    return ServeOpen("Field.get_Attributes", [&] {
        *attributes =
            (m_cursor->bIsUpdatable(m_column) ? OptionBits(FieldAttribute::Updatable) : 0) |
            (m_source.schema.nullable ? OptionBits(FieldAttribute::IsNullable, FieldAttribute::MayBeNull)
                                      : 0) |
            (m_type.bIsFixed() ? OptionBits(FieldAttribute::Fixed) : 0) |
            (m_type.bIsLong() ? OptionBits(FieldAttribute::Long) : 0);
    });
}

HResult CField::get_ActualSize(int32_t* bytes) {
    return ServeOpen("Field.get_ActualSize", [&] {
        const CellView cell = m_cursor->GetCell(m_column);
        // Text is held as UTF-8 but measured as the client sees it, in UTF-16 units: one é counts
        // 1 byte in a narrow column and 2 in a wide one, though it takes 2 bytes in the cell.
        const bool isNarrow = m_type.type == DataType::VarChar || m_type.type == DataType::LongVarChar;
        const Personality& personality = m_cursor->GetSession().GetPersonality();
        if (!personality.knowsActualSize)
            *bytes = -1;
        else if (!cell)
            *bytes = 0;
        else if (m_type.eGetFamily() == Family::Text)
            *bytes = static_cast<int32_t>(FromUtf8(*cell).size() * (isNarrow ? 1 : sizeof(char16_t)));
        else
            *bytes = m_type.eGetFamily() == Family::Bytes ? static_cast<int32_t>(cell->size()) : m_type.size;
        // The provider's constant deviation is added for a cell with a value; the answer for a
        // null cell stays as it is.
        if (cell)
            *bytes += personality.actualSizeError;
    });
}

HResult CField::get_Value(VARIANT* value) {
    // An unset column answers an empty VARIANT, which a client can tell from the Null of a null
    // cell.
    return ServeOpen("Field.get_Value", [&] {
        *value = m_cursor->bIsUnset(m_column) ? VARIANT{}
                                              : VariantOfCell(m_type, m_cursor->GetCell(m_column)).Detach();
    });
}

HResult CField::put_Value(VARIANT value) {
    return ServeOpen("Field.put_Value", [&] {
        m_cursor->SetCell(m_column, CellOfVariant(m_type, value));
        // Forgets any chunks under way, so the next GetChunk starts on the new value and the next
        // AppendChunk replaces it.
        m_cursor->GetChunkState(m_column) = {};
    });
}

// The length counts characters of a text. After the end, the next call starts again.
HResult CField::GetChunk(int32_t length, VARIANT* data) {
    return ServeOpen("Field.GetChunk", [&] {
        RequireLong();
        CCursor::ChunkState& state = m_cursor->GetChunkState(m_column);
        // Converted once and kept, so that the following calls cut their pieces from the same
        // value.
        if (!state.value)
            state.value = VariantOfCell(m_type, m_cursor->GetCell(m_column));

        Variant chunk = Variant::Null();
        if (const std::u16string_view text = state.value->GetText(); state.offset < text.size())
            chunk = Variant::FromText(text.substr(state.offset, length));
        else if (state.value->vt == com::VarType::ByteArray &&
                 state.offset < com::ArrayData(state.value->parray).nGetCount())
            chunk = Variant::FromBytes(
                com::ArrayData(state.value->parray).GetBytes().substr(state.offset, length));
        // A text of 10 characters read by 4 gives 4, 4 and 2 characters. The offset is then 12, so
        // the next call answers Null and clears the state. An empty text gives Null at once.
        state.offset += length;
        if (chunk.vt == com::VarType::Null)
            state = {};
        *data = chunk.Detach();
    });
}

HResult CField::AppendChunk(VARIANT data) {
    return ServeOpen("Field.AppendChunk", [&] {
        RequireLong();
        // The first chunk replaces the old value and later ones extend it: ab, then cd, leaves
        // abcd.
        const bool appending = m_cursor->GetChunkState(m_column).appending;
        const std::string_view before = appending ? m_cursor->GetCell(m_column).value_or("") : "";
        // The old content is copied into a new string before SetCell runs, as the view points into
        // the cell being replaced. A null chunk adds nothing.
        m_cursor->SetCell(m_column, std::string(before) + CellOfVariant(m_type, data).value_or(""));
        // Set only after the cell was stored. It also drops the value and offset kept by GetChunk,
        // which would be out of date now.
        m_cursor->GetChunkState(m_column) = {.column = m_column, .appending = true};
    });
}

}  // namespace ov::testbed::provider
