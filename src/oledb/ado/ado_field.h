#pragma once

#include "oledb/ado/column_info.h"
#include "oledb/ado/guard.h"
#include "platform/ado.h"

namespace ov {

class CAdoRecordset;
class CTypedValue;

// One column of an open recordset, and its value in the current row. It must not outlive the recordset.
// Every failure is thrown as a module error.
class CAdoField final : public CColumnInfo {
public:
    // Larger values of a long field travel in pieces of this many bytes.
    static constexpr int32_t kChunkSize = 1 << 20;

    CAdoField(CAdoRecordset& owner, Ref<ado::Field> field);

    int32_t nGetDefinedSize() override;
    int32_t nGetNumericScale() override;
    int32_t nGetPrecision() override;
    TextView pszGetOwnerName() override;
    CAdoConnection* pGetAdoConnection() override;

    // The bytes of the current value, or -1 when the provider cannot tell.
    int32_t nGetActualSize();

    void GetValue(com::Variant& value);
    void SetValue(const com::VARIANT& value);

    // A long value of size 0 reads as NULL.
    void GetLongValue(CTypedValue& value);
    void SetLongValue(const CTypedValue& value);

    // Text is saved as UTF-16. A failure leaves no file behind.
    void SaveToFile(TextView path);
    void LoadFromFile(TextView path);

private:
    CWideString ReadName() override;
    ado::DataType nGetAdoType() override;
    bool bIsAutoIncrement() override;
    FieldAttributes nGetAttributes() override;

    AdoSite Where(uint32_t site);
    OnItem Names() { return {pszGetOwnerName(), pszGetNameNoThrow()}; }
    template <class Method, class... Args>
    auto GetProperty(uint32_t site, Method method, const Args&... args);
    _CXErrorModule17 MakeWriteError(const AdoSite& where, const ComError& failure, const com::VARIANT& value);

    com::Variant GetChunk();
    void AppendChunk(ByteView bytes);
    void GetWholeValue(CTypedValue& value);
    void GetBinaryInChunks(CTypedValue& value, int32_t size);
    [[noreturn]] void ThrowBadChunk(MessageId detail, int32_t size, int64_t received, int64_t expected);

    CAdoRecordset& m_owner;
    Ref<ado::Field> m_field;
};

}  // namespace ov
