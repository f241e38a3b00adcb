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

    CAdoField(const CAdoRecordset& owner, Ref<ado::Field> field);

    int32_t nGetDefinedSize() override;
    int32_t nGetNumericScale() override;
    int32_t nGetPrecision() override;
    TextView pszGetOwnerName() override { return m_ownerName; }
    CAdoConnection* pGetAdoConnection() override { return &m_connection; }

    // The bytes of the current value, or -1 when the provider cannot tell.
    int32_t nGetActualSize();

    // The value of the current row into `value`, which the caller owns. Before: the recordset stands on a
    // row. This is the one read of a field's value, and it is always guarded: a failure is thrown as the
    // error that names the field, a provider that throws as the lost connection, and on a connection already
    // lost nothing is called; the locale is reset after each read. It is the call of every column of every
    // row, so it is in line and the guard's work is left to a failure.
    void GetValue(com::Variant& value) {
        if (m_connection.bIsLost()) [[unlikely]]
            ThrowLostConnectionError(m_valueSite);
        try {
            Call(m_field, &ado::Field::get_Value, value.Out());
        } catch (...) {
            ThrowValueFailure();
        }
        ResetLocaleFor(&m_connection);
    }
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

    AdoSite Where(uint32_t site) {
        return {&m_connection, {SourceFile::AdoField, site}, {m_ownerName}, nullptr, this};
    }
    // Within a handler of GetValue's call, throws what that call threw as its guard tells it.
    void ThrowValueFailure();
    OnItem Names() { return {pszGetOwnerName(), pszGetNameNoThrow()}; }
    template <class Method, class... Args>
    auto GetProperty(uint32_t site, Method method, const Args&... args) {
        return Guard(
            Where(site), [&] { return Get(m_field, method, args...); }, ErrorId::PropertyAccessFailed,
            m_ownerName);
    }
    template <class Method>
    void Write(const AdoSite& where, Method method, const com::VARIANT& value);
    template <class... Args>
    [[noreturn]] void Fail(ErrorId id, uint32_t site, const Args&... args) {
        ThrowError(id, {SourceFile::AdoField, site}, Names(), args...);
    }

    com::Variant GetChunk() { return GetProperty(8, &ado::Field::GetChunk, kChunkSize); }
    void AppendChunk(ByteView bytes);
    void GetWholeValue(CTypedValue& value);
    bool bGetBinaryInChunks(CTypedValue& value, int32_t size);
    template <class Use>
    size_t nUseBytes(const com::Variant& chunk, int32_t size, Use use);
    [[noreturn]] void ThrowBadChunk(MessageId detail, int32_t size, int64_t received, int64_t expected);

    CAdoConnection& m_connection;
    const TextView m_ownerName;
    Ref<ado::Field> m_field;
    // Built once, and not for each row.
    const AdoSite m_valueSite = Where(9);
    const AdoSite m_setValueSite = Where(10);
};

}  // namespace ov
