#pragma once

// A typed value as it crosses between host and module:
//
//     32-bit word, unused | table of IValueObject | 16-bit type word | 22 bytes of storage
//
// Whichever side gives a value its type puts its own table there, so each side calls the other's by position.

#include <cstddef>
#include <cstdint>

#include "ov/abi.h"
#include "ov/result_code.h"
#include "ov/value_type.h"

namespace ov {

class CTypedValue;

inline constexpr size_t kValueStorageSize = 22;

// The "native value" is what the storage holds, such as the address of a text; the "data" is what it stands
// for, such as the characters. All lengths count bytes, also for wide texts.
class IValueObject {
public:
    // Releases what the storage owns. The object lies inside its value, so there is no memory to free.
    virtual void* pDestroy(uint32_t flags) = 0;
    virtual void CopyTo(CTypedValue& target) const = 0;

    virtual ResultCode nGetStorageSize(int32_t& size) const = 0;
    virtual ResultCode nGetStorage(const void*& storage) const = 0;
    virtual ResultCode nGetValue(void* nativeValue) const = 0;

    // These three include a text's terminator.
    virtual ResultCode nGetDataSize(int32_t& size) const = 0;
    virtual ResultCode nGetData(const void*& data) const = 0;
    virtual ResultCode nCopyData(void* buffer) const = 0;

    virtual void SetData(const void* data, int32_t size) = 0;
    // Takes the address of the native value; for owned strings and for objects, the pointer itself.
    virtual void SetFromPointer(const void* source) = 0;

    virtual ResultCode nGetAnsiText(const char*& text) const = 0;
    virtual ResultCode nGetWideText(const char16_t*& text) const = 0;
    virtual ResultCode nGetTextLength(int32_t& characters) const = 0;
    virtual Flag bIsNonNegative() const = 0;
    virtual ResultCode nGetDataSizeNoTerminator(int32_t& size) const = 0;
    virtual ResultCode nCopyDataNoTerminator(void* buffer) const = 0;

    virtual ResultCode nIncrement() = 0;
    virtual ResultCode nDecrement() = 0;

    virtual void SetAnsiText(const char* text, int32_t size) = 0;
    virtual void SetAnsiSz(const char* text) = 0;
    virtual void SetWideText(const char16_t* text, int32_t size) = 0;
    virtual void SetWideSz(const char16_t* text) = 0;
    virtual void SetAnsiTextCp(int32_t codePage, const char* text, int32_t size) = 0;
    virtual void SetAnsiSzCp(int32_t codePage, const char* text) = 0;
    virtual void SetWideTextCp(int32_t codePage, const char16_t* text, int32_t size) = 0;
    virtual void SetWideSzCp(int32_t codePage, const char16_t* text) = 0;

    // For owned strings the length counts characters, and kReserveText makes room for that many whatever the
    // data holds.
    static constexpr uint32_t kReserveText = 1;
    virtual void SetDataEx(const void* data, int32_t length, uint32_t flags) = 0;

protected:
    ~IValueObject() = default;
};

// What a value of ValueType::HostObject... or Link... points to.
class IHostObject {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~IHostObject() = default;
};

// What a value of ValueType::CountedObject... points to. Holders raise the count themselves, interlocked.
class ICountedObject {
public:
    virtual void Reserved0() = 0;
    virtual void Release() = 0;

    int32_t referenceCount = 0;

protected:
    ~ICountedObject() = default;
};

}  // namespace ov
