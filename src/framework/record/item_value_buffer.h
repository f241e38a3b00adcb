#pragma once

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/errors/make_error.h"
#include "foundation/text/code_pages.h"
#include "foundation/values/variant_conversion.h"
#include "framework/record/value_holder.h"
#include "framework/services/connection_lease.h"
#include "ov/item_description.h"

namespace ov {

class CRecordImage;
class IConnection;
struct SourceForm;

// The value of one item on its way between the host and a database. Whatever is stored is converted to the
// held type; 8-bit text is in the connection's code page. Text that does not fit a buffer is cut.
class CItemValueBuffer : public CValueHolder {
public:
    // Where the content lives.
    enum class Mode {
        Unset,
        Typed,  // In the held value.
        Bound,  // In the caller's bytes, such as an item's place in a record image.
        Own,    // In bytes of this buffer's own.
    };

    // How the content meets the provider.
    enum class Transfer {
        Undecided,
        Direct,     // The access layer reads and writes it as it stands.
        Converted,  // Through bImportFromSource and bExportToSource.
    };

    explicit CItemValueBuffer(IConnection* connection);
    ~CItemValueBuffer() override;

    // Modes. Each of these forgets the content, the type and both descriptions.

    void FreeAll() { Reset(Mode::Unset); }
    void SetTypedMode(ValueType type, int32_t size = 0);
    // The bytes must outlive the binding. SetDescriptions then gives the type.
    void BindCallerBuffer(void* bytes, int32_t size);
    bool bAllocOwnBuffer(ValueType type, int32_t size, CErrorContext* errors);

    // The item as the host describes it and the column as the database does; either may be null. A new item
    // gives the held value the item's type.
    void SetDescriptions(IItemDescription* item, IItemDescription* column);

    Mode eGetMode() const { return m_mode; }
    Transfer eGetTransfer() const { return m_transfer; }
    int32_t nGetCapacity() const { return m_capacity; }
    IConnection* pGetConnection() const { return m_connection.Get(); }
    CodePage nGetCodePage() const;
    IItemDescription* pGetItemDescription() const { return m_item.Get(); }
    IItemDescription* pGetColumnDescription() const { return m_column.Get(); }

    ItemType nGetDescriptionItemType() const { return m_item ? m_item->nGetType() : ItemType::None; }
    ItemType nGetSecondaryItemType() const { return m_column ? m_column->nGetType() : ItemType::None; }
    // The first of those two that is not None. In line, for a date of every row asks it.
    ItemType nGetBoundItemType() const {
        const ItemType type = nGetDescriptionItemType();
        return type != ItemType::None ? type : nGetSecondaryItemType();
    }
    ValueType nGetSecondaryValueType() const;

    // For errors: from the item, else from the column; null without either.
    const char16_t* pszGetFileName() const;
    const char16_t* pszGetItemName() const;
    OnItem GetNames() const { return {pszGetFileName(), pszGetItemName()}; }

    // Storing. A value that cannot be converted is reported, and leaves the buffer as it was.

    void ClearToNull();
    // Says that the content, which somebody else has written, is a value.
    void MarkPresent() { m_value.ClearNull(); }

    bool bSetFromValue(const CTypedValue& value, CErrorContext* errors);
    bool bSetFromAnsiText(ByteView text, CErrorContext* errors);
    bool bSetFromWideText(TextView text, CErrorContext* errors);
    // For a held text type only. An 8-bit type takes the bytes as they are.
    bool bSetFromCodePageText(ByteView text, CodePage codePage, CErrorContext* errors);
    // The data of a value of the held type. An item that has a length prefix receives that too.
    bool bSetBytes(ByteView bytes, CErrorContext* errors);

    bool bSetBoolean(bool value, CErrorContext* errors);
    // Every row of a number column comes this way, so the commonest store is in line.
    bool bSetInt8(int8_t value, CErrorContext* errors) { return bSetScalar(ValueType::Int8, value, errors); }
    bool bSetInt16(int16_t value, CErrorContext* errors) {
        return bSetScalar(ValueType::Int16, value, errors);
    }
    bool bSetInt32(int32_t value, CErrorContext* errors) {
        return bSetScalar(ValueType::Int32, value, errors);
    }
    bool bSetUInt8(uint8_t value, CErrorContext* errors) {
        return bSetScalar(ValueType::UInt8, value, errors);
    }
    bool bSetUInt16(uint16_t value, CErrorContext* errors) {
        return bSetScalar(ValueType::UInt16, value, errors);
    }
    bool bSetUInt32(uint32_t value, CErrorContext* errors) {
        return bSetScalar(ValueType::UInt32, value, errors);
    }
    bool bSetFloat(float value, CErrorContext* errors) { return bSetScalar(ValueType::Float, value, errors); }
    bool bSetDouble(double value, CErrorContext* errors) {
        return bSetScalar(ValueType::Double, value, errors);
    }
    // Every date and time column arrives this way, and a moment that its bytes hold is stored in line.
    bool bSetDateTimeValue(const CPackedDateTime& value, CErrorContext* errors) {
        if (eGetValueType() != ValueType::DateTime || !bHoldsBytes())
            return bSetOtherDateTime(value, errors);
        StoreDateTime(value);
        return true;
    }
    // An 8-bit text item receives the digits that suit its size.
    bool bSetFromSystemTime(const com::SYSTEMTIME& time, CErrorContext* errors);

    // Keeps the value, and ends in typed mode without descriptions.
    bool bChangeValueType(ValueType type, TimePadding padding, CErrorContext* errors) override;

    // Reading and comparing.

    // False in Mode::Unset. Bytes are read as a value even when the buffer is null: ask bIsNull first.
    bool bGetValue(CTypedValue& value) const override;
    bool bIsUnset() const override { return m_mode == Mode::Unset; }
    const void* pGetData() const override;
    int32_t nGetDataSize() const override;
    ByteView GetBytes() const override;
    // The layout of a numeric in the bytes.
    bool bGetNumericDigits(int32_t& digits, int32_t& scale) const;

    // 0 for equal contents. The order among values of one type is that of their bytes.
    int32_t nCompare(const CItemValueBuffer& other) const;
    bool bEquals(const CItemValueBuffer& other) const;

    // Takes the other's connection, descriptions, value and null state. Without another it becomes null.
    bool bCopyFrom(const CItemValueBuffer* other, CErrorContext* errors);
    Ref<CItemValueBuffer> pClone(CErrorContext* errors) const;

    // Transfers, which the access layer calls around each row.

    bool bPrepareTransfer(CErrorContext* errors);
    bool bBeforeWrite(CErrorContext* errors);
    // Also tells the image, when there is one, whether the item has a value.
    bool bAfterFetch(CRecordImage* image, CErrorContext* errors);
    // bAfterFetch without an image, for a reader that marks the item's presence itself: a converting buffer
    // goes to its import at once.
    bool bImportFetched(CErrorContext* errors) {
        return m_transfer == Transfer::Converted ? bImportFromSource(errors) : bAfterFetch(nullptr, errors);
    }

    // The access layer's own form of the content, which that layer defines and the framework only hands on:
    // the layer's reader fills it before bAfterFetch, and bExportToSource fills it for a write. Null where
    // the buffer has none, and the value then moves whole. It lives as long as the buffer.
    virtual SourceForm* pGetSourceForm() { return nullptr; }
    // Fills the access layer's form whatever the item's type, as a parameter needs it. bBeforeWrite calls it
    // only when the transfer is Converted.
    virtual bool bExportToSource(CErrorContext*) { return true; }

    // The source type is a value type or the provider's own. Answers false.
    bool bReportValueConversionError(int32_t sourceType, TextView valueText, Site site,
                                     CErrorContext* errors) const;

protected:
    // From the access layer's own form of the content (bExportToSource, above, goes the other way).
    virtual bool bImportFromSource(CErrorContext*) { return true; }

    // bPrepareTransfer calls the first, and then the one that suits the mode.
    virtual bool bChooseTransfer(CErrorContext*) { return true; }
    virtual bool bUseBoundBuffer(CErrorContext* errors);
    virtual bool bExposeTypedValue(CErrorContext* errors);
    void SetTransfer(Transfer transfer) { m_transfer = transfer; }
    // Into the bytes that the buffer holds, which must have room for them. Every text and decimal of a row
    // comes this way.
    void WriteBytes(ByteView bytes) {
        if (!bytes.empty())
            std::memmove(m_bytes, bytes.data(), bytes.size());
        EndData(bytes.size());
    }

private:
    bool bHoldsBytes() const { return m_mode == Mode::Bound || m_mode == Mode::Own; }
    void Reset(Mode mode);
    bool bIsLengthPrefixed() const {
        return eGetValueType() == ValueType::Binary && nGetDescriptionItemType() == ItemType::VarBinary;
    }
    ByteView AllBytes() const { return {m_bytes, static_cast<size_t>(m_capacity)}; }
    size_t nRoom() const;
    size_t nBytesThatFit(ByteView bytes) const;
    size_t nTextRoom(ValueType type, size_t unit) const;
    // Zeros follow the data, so that equal values make equal records.
    void EndData(size_t size) {
        std::fill(m_bytes + size, m_bytes + m_capacity, '\0');
        m_usedLength = static_cast<int32_t>(size);
        MarkPresent();
    }
    void SetLengthPrefixed(ByteView bytes);
    bool bStoreInHeldValue(ByteView bytes, CErrorContext* errors);
    bool bSetOtherWideText(TextView text, CErrorContext* errors);
    bool bStoreAsNarrow(TextView text, CErrorContext* errors);
    // A value of the held type fills bytes of its own size in one copy; bSetOtherScalar takes the rest.
    template <class T>
    bool bSetScalar(ValueType type, const T& value, CErrorContext* errors) {
        if (eGetValueType() != type || !bHoldsBytes() || m_capacity != static_cast<int32_t>(sizeof value))
            return bSetOtherScalar(type, value, errors);
        std::memcpy(m_bytes, &value, sizeof value);
        m_usedLength = m_capacity;
        MarkPresent();
        return true;
    }
    template <class T>
    bool bSetOtherScalar(ValueType type, const T& value, CErrorContext* errors);
    bool bStoreSameType(const CTypedValue& value, CErrorContext* errors);
    bool bStoreOtherType(const CTypedValue& value, CErrorContext* errors);
    bool bStoreConverted(const CTypedValue& value, CErrorContext* errors);
    bool bStoreNumeric(const CTypedValue& value, CErrorContext* errors);
    bool bSetOtherDateTime(const CPackedDateTime& value, CErrorContext* errors);
    void StoreDateTime(const CPackedDateTime& value);
    void ReadDateTime(CTypedValue& value) const;
    bool bCopyBytesOf(const CItemValueBuffer& other, CErrorContext* errors);
    bool bRefuse(const CTypedValue& value, CErrorContext* errors) const;

    ConnectionLease m_connection;
    Ref<IItemDescription> m_item;
    Ref<IItemDescription> m_column;
    Mode m_mode = Mode::Unset;
    Transfer m_transfer = Transfer::Undecided;
    std::unique_ptr<char[]> m_ownBytes;
    char* m_bytes = nullptr;
    int32_t m_capacity = 0;
    // Of the last store. Bound bytes can change behind the buffer's back, so they are measured instead.
    int32_t m_usedLength = 0;
};

// Two buffers that are missing or null are equal.
bool bValueBuffersEqual(const CItemValueBuffer* a, const CItemValueBuffer* b);

}  // namespace ov
