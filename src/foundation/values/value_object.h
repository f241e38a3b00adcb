#pragma once

#include <cstring>
#include <string_view>
#include <type_traits>

#include "ov/value_object.h"

namespace ov {

// The empty value, and the base of the classes that give each type its behaviour. They live inside a
// CTypedValue and add no fields, so that any of them fits there.
class CValueObject : public IValueObject {
public:
    explicit CValueObject(ValueType type = ValueType::Empty) : m_typeWord(static_cast<uint16_t>(type)) {}
    CValueObject(const CValueObject&) = delete;
    CValueObject& operator=(const CValueObject&) = delete;

    void* pDestroy(uint32_t flags) override;
    void CopyTo(CTypedValue& target) const override;
    ResultCode nGetStorageSize(int32_t& size) const override;
    ResultCode nGetStorage(const void*& storage) const override;
    ResultCode nGetValue(void* nativeValue) const override;
    ResultCode nGetDataSize(int32_t& size) const override;
    ResultCode nGetData(const void*& data) const override;
    ResultCode nCopyData(void* buffer) const override;
    void SetData(const void* data, int32_t size) override;
    void SetFromPointer(const void* source) override;
    ResultCode nGetAnsiText(const char*& text) const override;
    ResultCode nGetWideText(const char16_t*& text) const override;
    ResultCode nGetTextLength(int32_t& characters) const override;
    Flag bIsNonNegative() const override;
    ResultCode nGetDataSizeNoTerminator(int32_t& size) const override;
    ResultCode nCopyDataNoTerminator(void* buffer) const override;
    ResultCode nIncrement() override;
    ResultCode nDecrement() override;
    void SetAnsiText(const char* text, int32_t size) override;
    void SetAnsiSz(const char* text) override;
    void SetWideText(const char16_t* text, int32_t size) override;
    void SetWideSz(const char16_t* text) override;
    void SetAnsiTextCp(int32_t codePage, const char* text, int32_t size) override;
    void SetAnsiSzCp(int32_t codePage, const char* text) override;
    void SetWideTextCp(int32_t codePage, const char16_t* text, int32_t size) override;
    void SetWideSzCp(int32_t codePage, const char16_t* text) override;
    void SetDataEx(const void* data, int32_t length, uint32_t flags) override;

protected:
    ValueType eGetType() const { return static_cast<ValueType>(m_typeWord & kValueTypeMask); }

    // Gives the target this value's type and flags, and answers its object for the content.
    CValueObject& PrepareCopy(CTypedValue& target, ValueType type) const;

    template <class T>
    static ResultCode nAnswer(T& out, std::type_identity_t<T> value) {
        out = value;
        return ResultCode::Ok;
    }

    // What a setter was given: nothing for a null pointer or a negative size.
    template <class Char>
    static std::basic_string_view<Char> ViewOf(const void* data, int32_t size) {
        if (!data || size <= 0)
            return {};
        return {static_cast<const Char*>(data), static_cast<size_t>(size) / sizeof(Char)};
    }

    template <class Char>
    static int32_t nSizeOfSz(const Char* text) {
        return text ? static_cast<int32_t>(std::char_traits<Char>::length(text) * sizeof(Char)) : 0;
    }

    // The storage is aligned on two bytes only.
    template <class T>
    T Load(size_t offset = 0) const {
        T value;
        std::memcpy(static_cast<void*>(&value), m_storage + offset, sizeof(T));
        return value;
    }

    template <class T>
    void Store(const T& value, size_t offset = 0) {
        std::memcpy(m_storage + offset, static_cast<const void*>(&value), sizeof(T));
    }

    uint16_t m_typeWord;
    char m_storage[kValueStorageSize] = {};

private:
    ResultCode nCopyLeadingData(void* buffer, int32_t size) const;

    // The object lives in the room of a CTypedValue, which reads and sets its type word and storage; no one
    // else does.
    friend class CTypedValue;
};

}  // namespace ov
