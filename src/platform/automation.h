#pragma once

// Owners of OLE Automation's texts, variants and array locks. They throw std::bad_alloc when memory runs out.

#include <new>
#include <string_view>
#include <utility>

#include "platform/automation_api.h"

namespace ov::com {

// The whole text, zeros inside it included.
inline std::u16string_view ViewOfBstr(BSTR text) {
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view(u"");
}

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text)
        : m_text(SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()))) {
        if (!m_text)
            throw std::bad_alloc();
    }
    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(m_text, other.m_text);
        return *this;
    }
    ~Bstr() { SysFreeString(m_text); }

    BSTR Get() const { return m_text; }
    std::u16string_view View() const { return ViewOfBstr(m_text); }
    BSTR Detach() { return std::exchange(m_text, nullptr); }

    // For a function that hands out a text.
    BSTR* Out() {
        SysFreeString(Detach());
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

// Passing a Variant where a VARIANT is taken by value lends its content.
class Variant : public VARIANT {
public:
    Variant() : VARIANT{} {}
    explicit Variant(const VARIANT& other) : Variant() {
        if (bFailed(VariantCopy(this, &other)))
            throw std::bad_alloc();
    }
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    Variant& operator=(Variant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }
    ~Variant() { Clear(); }

    static Variant Null() { return Variant(VarType::Null); }
    // An optional argument that is left out.
    static Variant Missing() { return Make(VarType::Error, kParamNotFound); }
    static Variant FromBool(bool value) { return Make(VarType::Bool, value ? kVariantTrue : kVariantFalse); }
    static Variant FromInt8(int8_t value) { return Make(VarType::I1, value); }
    static Variant FromInt16(int16_t value) { return Make(VarType::I2, value); }
    static Variant FromInt32(int32_t value) { return Make(VarType::I4, value); }
    static Variant FromInt64(int64_t value) { return Make(VarType::I8, value); }
    static Variant FromUInt8(uint8_t value) { return Make(VarType::UI1, value); }
    static Variant FromUInt16(uint16_t value) { return Make(VarType::UI2, value); }
    static Variant FromUInt32(uint32_t value) { return Make(VarType::UI4, value); }
    static Variant FromFloat(float value) { return Make(VarType::R4, value); }
    static Variant FromDouble(double value) { return Make(VarType::R8, value); }
    static Variant FromCurrency(CY value) { return Make(VarType::Cy, value); }
    static Variant FromDate(DATE value) { return Make(VarType::Date, value); }
    static Variant FromText(std::u16string_view text) { return Make(VarType::Bstr, Bstr(text).Detach()); }

    static Variant FromDecimal(const DECIMAL& value) {
        Variant variant;
        std::memcpy(static_cast<void*>(&variant), &value, sizeof value);
        variant.vt = VarType::Decimal;
        return variant;
    }

    // A byte array of that many zeros, to be filled through an ArrayData.
    static Variant FromByteCount(uint32_t count) {
        Variant variant;
        variant.parray = SafeArrayCreateVector(VarType::UI1, 0, count);
        if (!variant.parray)
            throw std::bad_alloc();
        variant.vt = VarType::ByteArray;
        return variant;
    }

    static Variant FromBytes(std::string_view bytes) {
        Variant variant = FromByteCount(static_cast<uint32_t>(bytes.size()));
        bytes.copy(static_cast<char*>(variant.parray->data), bytes.size());
        return variant;
    }

    // Takes a reference. The type is Dispatch or Unknown.
    static Variant FromObject(IUnknown* object, VarType type = VarType::Dispatch) {
        Variant variant(type);
        variant.punkVal = object;
        if (object)
            object->AddRef();
        return variant;
    }

    // Any plain value under the given type.
    template <class T>
    static Variant Make(VarType type, T value) {
        Variant variant(type);
        std::memcpy(&variant.llVal, &value, sizeof(T));
        return variant;
    }

    bool bIsNullOrEmpty() const { return vt == VarType::Empty || vt == VarType::Null; }

    // Empty unless the variant holds a text.
    std::u16string_view GetText() const { return ViewOfBstr(vt == VarType::Bstr ? bstrVal : nullptr); }

    // Fails only for an array that is locked or a type that is not one.
    HResult Clear() {
        if (vt >= VarType::Bstr && vt != VarType::Bool && (vt < VarType::Decimal || vt > VarType::UInt))
            return VariantClear(this);
        vt = VarType::Empty;
        return kOk;
    }

    // For a function that hands out a value.
    VARIANT* Out() {
        Clear();
        return this;
    }

    VARIANT Detach() { return std::exchange<VARIANT>(*this, VARIANT{}); }

private:
    explicit Variant(VarType type) : Variant() { vt = type; }
};

// Keeps an array locked while its bytes are in use.
class ArrayData {
public:
    explicit ArrayData(SAFEARRAY* array) : m_result(SafeArrayAccessData(array, &m_data)) {
        if (bSucceeded(m_result))
            m_array = array;
    }
    ArrayData(const ArrayData&) = delete;
    ArrayData& operator=(const ArrayData&) = delete;
    ~ArrayData() { nUnlock(); }

    // Whether the data could be reached; nGetResult says why not.
    explicit operator bool() const { return m_array != nullptr; }
    HResult nGetResult() const { return m_result; }

    char* pGetData() const { return static_cast<char*>(m_data); }
    uint32_t nGetCount() const { return m_array ? m_array->bounds[0].count : 0; }
    std::string_view GetBytes() const { return {pGetData(), nGetCount()}; }

    // Unlocks early, for callers who want the result.
    HResult nUnlock() { return m_array ? SafeArrayUnaccessData(std::exchange(m_array, nullptr)) : m_result; }

private:
    SAFEARRAY* m_array = nullptr;
    void* m_data = nullptr;
    HResult m_result;
};

}  // namespace ov::com
