#include "foundation/values/value_object.h"

#include "foundation/values/typed_value.h"

namespace ov {
namespace {

template <class T>
ResultCode nRefuse(T& out, ResultCode reason) {
    out = {};
    return reason;
}

}  // namespace

void* CValueObject::pDestroy(uint32_t) {
    return this;
}

void CValueObject::CopyTo(CTypedValue& target) const {
    target.AddFlags(m_typeWord);
}

CValueObject& CValueObject::PrepareCopy(CTypedValue& target, ValueType type) const {
    const uint16_t typeWord = m_typeWord;
    CValueObject& copy = target.Prepare(type);
    target.AddFlags(typeWord);
    return copy;
}

ResultCode CValueObject::nGetStorageSize(int32_t& size) const {
    return nRefuse(size, ResultCode::NotAvailable);
}

ResultCode CValueObject::nGetStorage(const void*& storage) const {
    if (eGetType() == ValueType::Empty)
        return nRefuse(storage, ResultCode::NotAvailable);
    return nAnswer(storage, m_storage);
}

ResultCode CValueObject::nGetValue(void* nativeValue) const {
    int32_t size = 0;
    const ResultCode result = nGetStorageSize(size);
    if (bSucceeded(result))
        std::memcpy(nativeValue, m_storage, static_cast<size_t>(size));
    return result;
}

ResultCode CValueObject::nGetDataSize(int32_t& size) const {
    return nGetStorageSize(size);
}

ResultCode CValueObject::nGetData(const void*& data) const {
    return nRefuse(data, ResultCode::NotAvailable);
}

ResultCode CValueObject::nCopyData(void* buffer) const {
    int32_t size = 0;
    nGetDataSize(size);
    return nCopyLeadingData(buffer, size);
}

ResultCode CValueObject::nCopyDataNoTerminator(void* buffer) const {
    int32_t size = 0;
    nGetDataSizeNoTerminator(size);
    return nCopyLeadingData(buffer, size);
}

ResultCode CValueObject::nCopyLeadingData(void* buffer, int32_t size) const {
    const void* data = nullptr;
    const ResultCode result = nGetData(data);
    if (data && size > 0)
        std::memcpy(buffer, data, static_cast<size_t>(size));
    return result;
}

ResultCode CValueObject::nGetDataSizeNoTerminator(int32_t& size) const {
    return nGetDataSize(size);
}

ResultCode CValueObject::nGetAnsiText(const char*& text) const {
    return nRefuse(text, ResultCode::Incompatible);
}

ResultCode CValueObject::nGetWideText(const char16_t*& text) const {
    return nRefuse(text, ResultCode::Incompatible);
}

ResultCode CValueObject::nGetTextLength(int32_t& characters) const {
    return nRefuse(characters, ResultCode::Incompatible);
}

Flag CValueObject::bIsNonNegative() const {
    return true;
}

ResultCode CValueObject::nIncrement() {
    return ResultCode::Incompatible;
}

ResultCode CValueObject::nDecrement() {
    return ResultCode::Incompatible;
}

void CValueObject::SetFromPointer(const void*) {}

// Each setter hands on to a simpler one. A terminated text is measured first, so that no class reads past it.

void CValueObject::SetData(const void* data, int32_t) {
    SetFromPointer(data);
}

void CValueObject::SetDataEx(const void* data, int32_t length, uint32_t) {
    SetData(data, length);
}

void CValueObject::SetAnsiText(const char* text, int32_t size) {
    SetData(text, size);
}

void CValueObject::SetWideText(const char16_t* text, int32_t size) {
    SetData(text, size);
}

void CValueObject::SetAnsiSz(const char* text) {
    SetAnsiText(text, nSizeOfSz(text));
}

void CValueObject::SetWideSz(const char16_t* text) {
    SetWideText(text, nSizeOfSz(text));
}

void CValueObject::SetAnsiTextCp(int32_t, const char* text, int32_t size) {
    SetAnsiText(text, size);
}

void CValueObject::SetWideTextCp(int32_t, const char16_t* text, int32_t size) {
    SetWideText(text, size);
}

void CValueObject::SetAnsiSzCp(int32_t, const char* text) {
    SetAnsiSz(text);
}

void CValueObject::SetWideSzCp(int32_t, const char16_t* text) {
    SetWideSz(text);
}

}  // namespace ov
