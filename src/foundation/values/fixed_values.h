/*
 * Implements copying, stepping and text access for values kept in place. CFixedValue moves the
 * bytes, and the number and character classes on top of it work through Load and Store. A copy
 * goes from PrepareCopy on the target to SetFromPointer, which takes the fixed size for granted.
 * At their limits integers store the wrapped result, while a currency keeps its old one.
 * CDigitTextValue does not build on CFixedValue, because its text may end early and has a
 * terminator beyond the storage size it reports.
 */
#pragma once

// The value classes whose data lies in the storage itself. Only CTypedValue names them.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/text/code_pages.h"
#include "foundation/time/packed_date_time.h"
#include "foundation/values/currency.h"
#include "foundation/values/value_object.h"

namespace ov {

template <int32_t Size>
class CFixedValue : public CValueObject {
public:
    using CValueObject::CValueObject;

    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetFromPointer(m_storage);
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, Size); }
    ResultCode nGetDataSize(int32_t& size) const override { return nAnswer(size, Size); }
    ResultCode nGetDataSizeNoTerminator(int32_t& size) const override { return nAnswer(size, Size); }
    ResultCode nGetData(const void*& data) const override { return nAnswer(data, m_storage); }
    // No size comes with the pointer, so Size bytes must be readable behind it.
    void SetFromPointer(const void* source) override { CFixedValue::SetData(source, Size); }

    // Data shorter than the storage, such as an item narrower than its value, is filled with zeros. The data
    // may be the storage itself.
    void SetData(const void* data, int32_t size) override {
        if (data && size >= Size) {
            std::memmove(m_storage, data, Size);
            return;
        }
        // The bytes are gathered apart and stored in one go, so data within the storage is read
        // before it is overwritten. Zeros fill the upper bytes without extending a sign: four
        // bytes of -1 set into an eight-byte integer give 4,294,967,295.
        char bytes[Size] = {};
        ViewOf<char>(data, size).copy(bytes, Size);
        Store(bytes);
    }
};

// A step always stores its result, wrapped if need be. `Range` is the type whose limits it reports passing.
template <class T, class Range = T>
class CIntegerValue final : public CFixedValue<sizeof(T)> {
public:
    using CFixedValue<sizeof(T)>::CFixedValue;

    // Judged by the stored type and not by Range: a CWord32Value is never negative here, although
    // its steps treat it as signed.
    Flag bIsNonNegative() const override { return std::cmp_greater_equal(this->template Load<T>(), 0); }
    ResultCode nIncrement() override { return nStep(1, std::numeric_limits<Range>::max()); }
    ResultCode nDecrement() override { return nStep(-1, std::numeric_limits<Range>::min()); }

private:
    ResultCode nStep(int step, Range limit) {
        const auto old = this->template Load<Range>();
        // Added as unsigned 64-bit numbers, where overflow is well defined; a step of -1 becomes
        // all ones, and the cast to T cuts off the excess bits.
        const auto next = static_cast<T>(static_cast<uint64_t>(old) + static_cast<uint64_t>(step));
        this->Store(next);
        // The host judges 64-bit results as signed numbers, where a signed one can never be out of range.
        const bool wrapped = sizeof(T) == 8 ? std::cmp_greater(next, INT64_MAX) : old == limit;
        // A CWord32Value of 2,147,483,647 steps up to 2,147,483,648 and answers Wrapped. One of
        // 4,294,967,295 reads as -1 in Range, so it steps up to 0 and answers Ok.
        return wrapped ? ResultCode::Wrapped : ResultCode::Ok;
    }
};

template <class T>
class CRealValue final : public CFixedValue<sizeof(T)> {
public:
    using CFixedValue<sizeof(T)>::CFixedValue;

    // Negative zero counts as non-negative; NaN does not, since it fails every ordered comparison.
    Flag bIsNonNegative() const override { return this->template Load<T>() >= 0; }
    ResultCode nIncrement() override { return nStep(1); }
    ResultCode nDecrement() override { return nStep(-1); }

private:
    ResultCode nStep(double step) {
        const double next = this->template Load<T>() + step;
        // The sum is a double, but storing it rounds to T: a float of 16,777,216 plus 1 rounds
        // back to 16,777,216, so the step leaves it unchanged.
        this->Store(static_cast<T>(next));
        // A step of 1 is lost in rounding near FLT_MAX, so a finite float does not get past it.
        // Wrapped is the answer for a float that is already infinite; a double answers Ok
        // throughout.
        return std::is_same_v<T, float> && std::fabs(next) > FLT_MAX ? ResultCode::Wrapped : ResultCode::Ok;
    }
};

class CCurrencyValue final : public CFixedValue<sizeof(Currency)> {
public:
    using CFixedValue::CFixedValue;

    Flag bIsNonNegative() const override { return !Load<Currency>().bIsNegative(); }
    ResultCode nIncrement() override { return nStep(1); }
    ResultCode nDecrement() override { return nStep(-1); }

private:
    ResultCode nStep(int32_t step) {
        auto value = Load<Currency>();
        // Unlike an integer, a currency that cannot take the step is left as it was, and Wrapped
        // then means that nothing was stored.
        if (!bAddToCurrency(value, step))
            return ResultCode::Wrapped;
        Store(value);
        return ResultCode::Ok;
    }
};

// The zero that follows the character in the storage makes it a text.
class CCharValue final : public CFixedValue<sizeof(char)> {
public:
    using CFixedValue::CFixedValue;

    ResultCode nGetAnsiText(const char*& text) const override { return nAnswer(text, m_storage); }
    ResultCode nGetTextLength(int32_t& characters) const override { return nAnswer(characters, 1); }
    void SetWideSz(const char16_t* text) override { SetWideSzCp(kCodePage1252, text); }
    void SetWideSzCp(CodePage codePage, const char16_t* text) override {
        // One character is all the value can hold, so the size of one is passed instead of
        // measuring the text.
        SetWideTextCp(codePage, text, sizeof(char16_t));
    }

    void SetWideTextCp(CodePage codePage, const char16_t* text, int32_t size) override {
        char byte = 0;
        const TextView first = ViewOf<char16_t>(text, size).substr(0, 1);
        // Empty text stores a zero. A character that yields no byte in the code page leaves the
        // old value in place.
        if (first.empty() || nWideToNarrow(first, codePage, {&byte, 1}) > 0)
            Store(byte);
    }
};

class CWideCharValue final : public CFixedValue<sizeof(char16_t)> {
public:
    using CFixedValue::CFixedValue;

    ResultCode nGetWideText(const char16_t*& text) const override {
        return nAnswer(text, reinterpret_cast<const char16_t*>(m_storage));
    }
    ResultCode nGetTextLength(int32_t& characters) const override { return nAnswer(characters, 1); }
    void SetAnsiText(const char* text, int32_t size) override { SetAnsiTextCp(kCodePage1252, text, size); }
    // Passes a single byte, whatever the length of the text.
    void SetAnsiSzCp(CodePage codePage, const char* text) override { SetAnsiTextCp(codePage, text, 1); }

    void SetAnsiTextCp(CodePage codePage, const char* text, int32_t size) override {
        char16_t character = 0;
        const ByteView first = ViewOf<char>(text, size).substr(0, 1);
        // The same rule as in CCharValue: empty text clears the value, and a failed conversion
        // keeps it.
        if (first.empty() || nNarrowToWide(first, codePage, {&character, 1}) > 0)
            Store(character);
    }
};

// The digits of a date or a time. Fewer than `Digits` may be there, followed by a terminator.
template <class Char, size_t Digits>
class CDigitTextValue final : public CValueObject {
    // The digit count alone tells a time from a date, so the two counts must stay different.
    static constexpr bool kIsTime = Digits == kTimeDigits;
    static constexpr bool kIsWide = std::is_same_v<Char, char16_t>;
    // In bytes and without the terminator: 16 for a wide date, 9 for a narrow time.
    static constexpr int32_t kSize = Digits * sizeof(Char);

public:
    explicit CDigitTextValue(ValueType type) : CValueObject(type) {
        // A time starts as nine zero digits, which is midnight. A date gets no digits here.
        if (kIsTime)
            std::fill_n(pText(), Digits, '0');
    }

    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetFromPointer(m_storage);
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, kSize); }
    // Counts the terminator, which the storage size leaves out: 20 against 18 bytes for a wide
    // time.
    ResultCode nGetDataSize(int32_t& size) const override { return nAnswer(size, kSize + sizeof(Char)); }
    ResultCode nGetData(const void*& data) const override { return nAnswer(data, m_storage); }
    ResultCode nGetDataSizeNoTerminator(int32_t& size) const override {
        // A time is measured up to its terminator, so a wide one with six digits gives 12 bytes. A
        // date reports its full size even when it is shorter.
        return nAnswer(size, kIsTime ? nSizeOfSz(pText()) : kSize);
    }
    ResultCode nCopyData(void* buffer) const override {
        // Copies up to and including the terminator and leaves the rest of the buffer untouched.
        // The buffer needs room for the size that nGetDataSize gives.
        std::memcpy(buffer, m_storage, nSizeOfSz(pText()) + sizeof(Char));
        return ResultCode::Ok;
    }

    ResultCode nGetAnsiText(const char*& text) const override {
        // Only text of the value's own width can be handed out straight from the storage; the
        // other width is left to the base class.
        return kIsWide ? CValueObject::nGetAnsiText(text) : nAnswer(text, m_storage);
    }
    ResultCode nGetWideText(const char16_t*& text) const override {
        return kIsWide ? nAnswer(text, reinterpret_cast<const char16_t*>(m_storage))
                       : CValueObject::nGetWideText(text);
    }

    void SetFromPointer(const void* source) override { SetData(source, kSize); }

    // The source may end at a terminator before its size.
    void SetData(const void* data, int32_t size) override {
        const auto* source = static_cast<const char*>(data);
        const size_t count = std::min(ViewOf<Char>(data, size).size(), Digits);
        Char text[Digits + 1] = {};
        // Stops once a terminator has been copied, so nothing behind it is read. Copying byte by
        // byte through memcpy also allows a source that is not aligned for Char. Digits that are
        // not supplied become zero characters in the storage, not '0'.
        for (size_t i = 0; i < count && (i == 0 || text[i - 1] != 0); ++i)
            std::memcpy(&text[i], source + i * sizeof(Char), sizeof(Char));
        Store(text);
    }

    // A counted text of the other width overwrites only as many digits as it has.
    void SetAnsiText(const char* text, int32_t size) override {
        // Converts straight into the storage: narrow "1999" set into a wide "20240131" leaves
        // "19990131". Text of the same width goes through SetData, which clears the rest.
        if constexpr (kIsWide)
            nCp1252ToWide(ViewOf<char>(text, size), {pText(), Digits});
        else
            SetData(text, size);
    }
    void SetWideText(const char16_t* text, int32_t size) override {
        if constexpr (kIsWide)
            SetData(text, size);
        else
            nWideToNarrow(ViewOf<char16_t>(text, size).substr(0, Digits), kCodePage1252, {pText(), Digits});
    }
    void SetAnsiSz(const char* text) override {
        // Clearing first keeps old digits from surviving behind a shorter text. The text must
        // therefore not lie in this value's own storage.
        SetData(nullptr, 0);
        CValueObject::SetAnsiSz(text);
    }
    void SetWideSz(const char16_t* text) override {
        SetData(nullptr, 0);
        CValueObject::SetWideSz(text);
    }

private:
    Char* pText() { return reinterpret_cast<Char*>(m_storage); }
    const Char* pText() const { return reinterpret_cast<const Char*>(m_storage); }
};

using CBooleanValue = CFixedValue<sizeof(int32_t)>;
using CWord32Value = CIntegerValue<uint32_t, int32_t>;
using CDateTimeValue = CFixedValue<sizeof(CPackedDateTime)>;
using CWideDateValue = CDigitTextValue<char16_t, kDateDigits>;
using CWideTimeValue = CDigitTextValue<char16_t, kTimeDigits>;
using CAnsiDateValue = CDigitTextValue<char, kDateDigits>;
using CAnsiTimeValue = CDigitTextValue<char, kTimeDigits>;

}  // namespace ov
