#pragma once

#include <cstdint>
#include <new>

#include "foundation/time/packed_date_time.h"
#include "foundation/values/value_object.h"
#include "ov/text_view.h"

namespace ov {

class CRefString;
class IHostNumeric;
struct Currency;

// Whether a value is an end of its type's range, as the open ends of key ranges are.
enum class ExtremeKind { None, Lowest, Highest };

// One value of the host's language, held in place and laid out as the host does ("ov/value_object.h").
// Scalars allocate nothing. Nothing here throws: out of memory leaves a text empty. A null value keeps its
// type and its storage.
class CTypedValue {
public:
    CTypedValue() { new (m_object) CValueObject; }
    explicit CTypedValue(int32_t number) : CTypedValue() { SetInt32(number); }
    // Takes over a storage image of kValueImageSize bytes, and what it points to.
    CTypedValue(ValueType type, const void* image);
    CTypedValue(const CTypedValue& other) : CTypedValue() { *this = other; }
    CTypedValue(CTypedValue&& other) noexcept { TakeObject(other); }
    CTypedValue& operator=(const CTypedValue& other);
    CTypedValue& operator=(CTypedValue&& other) noexcept;
    ~CTypedValue() { Object().pDestroy(0); }

    CValueObject& Object() { return *std::launder(reinterpret_cast<CValueObject*>(m_object)); }
    const CValueObject& Object() const {
        return *std::launder(reinterpret_cast<const CValueObject*>(m_object));
    }

    // Type and flags.

    uint16_t nGetTypeWord() const { return Object().m_typeWord; }
    ValueType eGetType() const { return Object().eGetType(); }
    bool bIsNull() const { return (nGetTypeWord() & kValueNullFlag) != 0; }
    bool bIsUntyped() const { return eGetType() == ValueType::Empty; }
    bool bIsNullOrUntyped() const { return bIsNull() || bIsUntyped(); }
    bool bIsAnsiText() const { return bIsAnsiTextType(eGetType()); }
    bool bIsWideText() const { return bIsWideTextType(eGetType()); }

    void SetNull() { AddFlags(kValueNullFlag); }
    void ClearNull() { Object().m_typeWord &= static_cast<uint16_t>(~kValueNullFlag); }
    void AddFlags(uint16_t typeWord) { Object().m_typeWord |= typeWord & kValueFlags; }
    void ClearFlags() { Object().m_typeWord &= kValueTypeMask; }

    // Makes the value empty and untyped.
    void Clear() { Rebuild(ValueType::Empty); }
    // Makes it null, and drops what it held.
    void SetNullKeepType();

    // Makes it a fresh value of the type. A value of that type without flags is left as it is.
    void SetType(ValueType type) {
        if (nGetTypeWord() != static_cast<uint16_t>(type))
            Rebuild(type);
    }

    // Converts through the host, keeping the flags. A failure leaves the value as it was.
    ResultCode nChangeType(ValueType type);
    // The same into another value, which saves a copy.
    ResultCode nConvertTo(ValueType type, CTypedValue& target) const;

    // Takes over a storage image of kValueImageSize bytes, and what it points to.
    void AdoptStorage(ValueType type, const void* image);

    // Setters. Each gives the value its type and clears both flags.

    void SetBoolean(int32_t value) { SetScalar(ValueType::Boolean, value); }
    void SetUInt8(uint8_t value) { SetScalar(ValueType::UInt8, value); }
    void SetUInt16(uint16_t value) { SetScalar(ValueType::UInt16, value); }
    void SetUInt32(uint32_t value) { SetScalar(ValueType::UInt32, value); }
    void SetUInt64(uint64_t value) { SetScalar(ValueType::UInt64, value); }
    void SetInt8(int8_t value) { SetScalar(ValueType::Int8, value); }
    void SetInt16(int16_t value) { SetScalar(ValueType::Int16, value); }
    void SetInt32(int32_t value) { SetScalar(ValueType::Int32, value); }
    void SetInt64(int64_t value) { SetScalar(ValueType::Int64, value); }
    void SetFloat(float value) { SetScalar(ValueType::Float, value); }
    void SetDouble(double value) { SetScalar(ValueType::Double, value); }
    void SetDateTime(const CPackedDateTime& value) { SetScalar(ValueType::DateTime, value); }
    void SetCurrency(const Currency& value);

    // These three share the string's data.
    void SetRefText(const CRefString& text) { SetFromPointer(ValueType::RefText, &text); }
    void SetAnsiBuffer(const CRefString& text) { SetFromPointer(ValueType::AnsiBuffer, &text); }
    void SetBinary(const CRefString& bytes) { SetFromPointer(ValueType::Binary, &bytes); }

    // Takes the text and the flags of another RefText value, which is left with the empty text.
    void TakeText(CTypedValue& source) {
        // A text that is lent and given back finds the value without one, with nothing to let go of.
        if (eGetType() == ValueType::RefText && !Get<void*>())
            ClearFlags();
        else
            SetFromPointer(ValueType::RefText, nullptr);
        AddFlags(source.nGetTypeWord());
        Object().Store(source.Get<void*>());
        source.Object().Store<void*>(nullptr);
    }

    void SetText(TextView text) { SetWideData(ValueType::RefText, text); }
    void SetUnicodeString(TextView text) { SetWideData(ValueType::UnicodeString, text); }
    void SetAnsiString(ByteView text) { SetData(ValueType::AnsiString, text); }
    void SetDateText(TextView digits) { SetWideData(ValueType::WideDate, digits); }
    void SetTimeText(TextView digits) { SetWideData(ValueType::WideTime, digits); }
    void SetAnsiDate(ByteView digits) { SetData(ValueType::AnsiDate, digits); }
    void SetTimeTextA(ByteView digits) { SetData(ValueType::AnsiTime, digits); }

    // A value of any type from its data, without terminator. Data too short for the type is filled with
    // zeros. Objects have no data: they stay without one.
    void SetData(ValueType type, ByteView data);
    void SetWideData(ValueType type, TextView text) {
        SetData(type, {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
    }

    // A numeric from its layout for so many digits ("ov/host_numeric.h"). The bytes may be fewer or more than
    // the layout needs, and are not those of the value's own numeric.
    void SetNumeric(int32_t digits, int32_t scale, ByteView bytes);

    // The lowest or highest value of the type held. Types without such ends are left as they are.
    void SetMinimum();
    void SetMaximum();
    ExtremeKind eGetExtremeKind() const;

    // Strict getters: IsNull for a null value, Incompatible for another type or the host's flag.

    // Takes Boolean, UInt32 and Int32, and answers Incompatible for a null value too.
    ResultCode nGetInt32(int32_t& value) const;
    ResultCode nGetInt64(int64_t& value) const { return nGetExactly(ValueType::Int64, &value); }
    ResultCode nGetDouble(double& value) const { return nGetExactly(ValueType::Double, &value); }
    ResultCode nGetDateTime(CPackedDateTime& value) const { return nGetExactly(ValueType::DateTime, &value); }
    ResultCode nGetNumeric(IHostNumeric*& value) const { return nGetExactly(ValueType::Numeric, &value); }
    ResultCode nGetUnicodeString(const char16_t*& text) const {
        return nGetExactly(ValueType::UnicodeString, &text);
    }

    // Plain readers, which ignore the flags. Views last until the value changes.

    // The storage read as T, which the caller knows to be the type held.
    template <class T>
    T Get() const {
        return Object().Load<T>();
    }
    // Null unless the value is a numeric. The value keeps the object.
    IHostNumeric* pGetNumeric() const {
        return eGetType() == ValueType::Numeric ? Get<IHostNumeric*>() : nullptr;
    }
    // Null for numerics and objects, and for a binary value without bytes.
    const void* pGetData() const;
    int32_t nGetDataSize() const;
    int32_t nGetDataSizeNoTerminator() const;
    // The data without terminator; empty where there is none.
    ByteView GetBytes() const;
    // Empty unless the value is a text of that width. Digit texts end at their terminator.
    TextView GetWideText() const;
    ByteView GetAnsiText() const;

    // Lays a numeric out for so many digits over all `size` bytes. A failure leaves the bytes as they were.
    ResultCode nStoreNumeric(int32_t digits, int32_t scale, void* bytes, size_t size) const;

    // What the host's entry points work on.
    void* pGetStorage() { return Object().m_storage; }
    const void* pGetStorage() const { return Object().m_storage; }

    // Gives the value the type, without flags, for a caller who sets the whole content next.
    CValueObject& Prepare(ValueType type) {
        if (eGetType() == type)
            ClearFlags();
        else
            Rebuild(type);
        return Object();
    }

private:
    template <class T>
    void SetScalar(ValueType type, const T& value) {
        Prepare(type).Store(value);
    }

    void SetFromPointer(ValueType type, const void* source) { Prepare(type).SetFromPointer(source); }
    void SetDataAnew(ValueType type, ByteView data);
    void SetNumericAnew(int32_t digits, int32_t scale, ByteView bytes);
    ResultCode nGetExactly(ValueType type, void* nativeValue) const;
    void Rebuild(ValueType type);
    void TakeObject(CTypedValue& other);

    [[maybe_unused]] uint32_t m_leadingWord = 0;
    alignas(CValueObject) unsigned char m_object[sizeof(CValueObject)];
};

static_assert(!kIs32Bit || (sizeof(CValueObject) == 28 && sizeof(CTypedValue) == 32));

}  // namespace ov
