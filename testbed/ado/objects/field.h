/*
 * Declares the field object through which a client reads and writes one column. It holds no value
 * of its own: both the cells and the progress of a chunked transfer live in the cursor that it
 * shares.
 */
#pragma once

#include <memory>

#include "testbed/ado/database/cursor.h"
#include "testbed/ado/objects/properties.h"

namespace ov::testbed::provider {

// One column of one opening of a recordset: it is of no use once that is closed.
class CField : public ComObject<ado::Field> {
public:
    CField(ErrorListPointer errors, std::shared_ptr<CCursor> cursor, size_t column);

    // Works without the open check that get_Name makes.
    const std::string& GetName() const { return m_source.label; }

    HResult OV_STDCALL get_Properties(ado::Properties** properties) override;
    HResult OV_STDCALL get_Name(BSTR* name) override;
    HResult OV_STDCALL get_Type(ado::DataType* type) override;
    HResult OV_STDCALL get_DefinedSize(int32_t* size) override;
    HResult OV_STDCALL get_Precision(uint8_t* digits) override;
    HResult OV_STDCALL get_NumericScale(uint8_t* decimals) override;
    HResult OV_STDCALL get_Attributes(int32_t* attributes) override;
    HResult OV_STDCALL get_ActualSize(int32_t* bytes) override;
    HResult OV_STDCALL get_Value(VARIANT* value) override;
    HResult OV_STDCALL put_Value(VARIANT value) override;
    HResult OV_STDCALL GetChunk(int32_t length, VARIANT* data) override;
    HResult OV_STDCALL AppendChunk(VARIANT data) override;

private:
    // Runs the work of a member as long as the cursor is open, and fails otherwise.
    template <class Work>
    HResult ServeOpen(const char* member, Work work);
    void RequireLong() const;

    // Shared, so the column data that the references below point into outlives the recordset's own
    // hold on it. The declaration order of these four members matters to the constructor.
    const std::shared_ptr<CCursor> m_cursor;
    const size_t m_column;
    const ResultColumn& m_source;
    const ColumnType& m_type;
};

using CFields = Collection<ado::Fields, ado::Field, CField>;

}  // namespace ov::testbed::provider
