#pragma once

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "foundation/values/typed_value.h"
#include "foundation/values/value_dump.h"
#include "ov/item_type.h"

namespace ov {

class CErrorContext;

// What the bytes of a file become: 8-bit text, or a binary value.
enum class FileContent { Text, Binary };

bool LoadFileIntoValue(CTypedValue& value, TextView path, FileContent content, CErrorContext* errors);
// Replaces the file with the value's data, which for a text includes its terminator.
bool SaveValueToFile(const CTypedValue& value, TextView path, CErrorContext* errors);

// The type of an item that holds values of the type; None when there is no such item.
ItemType eItemTypeForValueType(ValueType type);

// A shared typed value. The held value always gives the type and the null state; a derived class may keep the
// content elsewhere, and the tests below then follow it there.
class CValueHolder : public CRefObject {
public:
    CTypedValue& GetHeldValue() { return m_value; }
    const CTypedValue& GetHeldValue() const { return m_value; }
    ValueType eGetValueType() const { return m_value.eGetType(); }
    ItemType nGetItemType() const { return eItemTypeForValueType(eGetValueType()); }
    bool bIsNull() const { return m_value.bIsNull(); }

    void SetValue(const CTypedValue& value) { m_value = value; }
    void SetNullKeepType() { m_value.SetNullKeepType(); }
    // Without another holder the value becomes null.
    void CopyHeldValue(const CValueHolder* other);

    // Whether a time that becomes text is filled with zeros to the size of its item.
    enum class TimePadding { Pad, None };
    virtual bool bChangeValueType(ValueType type, TimePadding padding, CErrorContext* errors);
    bool bChangeItemType(ItemType type, TimePadding padding, CErrorContext* errors);

    virtual bool bGetValue(CTypedValue& value) const;
    // The same with the null state, wherever the content lives; untyped when there is no value.
    CTypedValue GetValueOrNull() const;
    virtual bool bIsUnset() const { return m_value.bIsUntyped(); }
    virtual const void* pGetData() const { return m_value.pGetData(); }
    virtual int32_t nGetDataSize() const { return m_value.nGetDataSize(); }
    // The content alone: no terminator, no length prefix. It lasts until the value changes.
    virtual ByteView GetBytes() const { return m_value.GetBytes(); }
    // The same as UTF-16, up to the first zero. In a record image it may lie at an odd address, so it is for
    // copying whole.
    TextView GetWideText() const;

    // The held values, as the host compares them. Two that are null or untyped are equal.
    bool bEqualsValue(const CTypedValue& value) const;
    bool bEquals(const CValueHolder& other) const { return this == &other || bEqualsValue(other.m_value); }
    uint32_t nHash() const;

    bool bIsNullOrEmpty() const;
    bool bIsNullOrZero() const;
    bool bIsNullOrBlank() const { return bIsNullOrEmpty() || bIsNullOrZero(); }

    // The digits and decimals of the held value, taken as a numeric. Both are 0 when it cannot be.
    bool bGetNumericDigits(int32_t& digits, int32_t& scale) const;

    void DescribeValue(CRefString& text, TextView prefix, DumpDetail detail) const;
    CWideString GetDescription() const;

    bool bLoadFromFile(TextView path, FileContent content, CErrorContext* errors) {
        return LoadFileIntoValue(m_value, path, content, errors);
    }
    bool bSaveToFile(TextView path, CErrorContext* errors) const {
        return SaveValueToFile(m_value, path, errors);
    }

protected:
    CTypedValue m_value;
};

}  // namespace ov
