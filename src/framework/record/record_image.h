#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/record_image.h"
#include "ov/text_view.h"

namespace ov {

class IItemLink;
class ITableDescription;

// A value that the host wrote into an item that cannot hold it. The item kept its earlier storage, and the
// next add or modify refuses to write the record.
struct RefusedValue {
    int32_t column = 0;
    int32_t element = 0;
    CWideString item;
    CWideString value;  // as an error shows it
};

// The block never moves or changes size once the image is made: the value buffers of the items and
// the record ID point into it. Composite keys have a bit in the bitmap, but no storage.
//
// A refused value lasts until its item or element is written again in any way, or the whole block is
// replaced. Copies between images take the refusals along, so that edits that are kept and given back
// keep them too.
class CRecordImage final : public IRecordImage, public CRefObject {
public:
    // An image that holds the default value of every item.
    explicit CRecordImage(const ITableDescription& table);

    void* pDestroy(uint32_t flags) override;
    CRecordImage* pClone() const override;
    void SetAllRaw(const void* bytes, int32_t length) override;
    void* pGetItemData(const IItemDescription* item, int32_t element) override;
    const void* pGetConstItemData(const IItemDescription* item, int32_t element) const override;
    void WriteValue(const IItemDescription* item, const CTypedValue& value, int32_t element) override;
    Flag bWriteRaw(const IItemDescription* item, const void* bytes, int32_t length, int32_t element) override;
    void ReadRaw(void* buffer, const IItemDescription* item, int32_t element) const override;
    void ReadValue(CTypedValue& value, const IItemDescription* item, int32_t element) const override;
    Flag bSetPresent(const IItemDescription* item, Flag present, int32_t element) override;
    Flag bIsPresent(const IItemDescription* item, int32_t element) const override;

    // Like ReadValue, but a link's refusal is thrown, as a _CXErrorModule17.
    void ReadStoredValue(CTypedValue& value, const IItemDescription& item, int32_t element) const;
    // Like ReadStoredValue, but an item without a value gives a null of the item's value type.
    void ReadValueOrNull(CTypedValue& value, const IItemDescription& item, int32_t element) const;

    // The whole block, the bitmap alone, and the storage of one item or element.
    ByteView Bytes() const { return {m_block.data(), m_block.size()}; }
    ByteView Bitmap() const { return Bytes().substr(0, m_bitmapSize); }
    ByteView ItemBytes(const IItemDescription& item, int32_t element = kWholeItem) const;

    // Like WriteValue, but a value that the item cannot hold is only answered false, and not kept as refused.
    bool bStoreValue(const IItemDescription& item, const CTypedValue& value, int32_t element);
    // The first value refused since, or null.
    const RefusedValue* pGetRefusedValue() const;
    // A record that is read replaces every edit, refused ones too. Every row read asks it, and nearly always
    // there is none.
    void ForgetRefusals() {
        if (bHasRefusals()) [[unlikely]]
            DropRefusals();
    }
    // Where an item's present bit lies, for a reader that marks the same items row after row. False when the
    // item has none.
    struct PresentBit {
        size_t byte = 0;
        char mask = 0;
    };
    bool bLocatePresentBit(const IItemDescription& item, PresentBit& bit) const;
    void MarkPresent(PresentBit bit) { m_block[bit.byte] = static_cast<char>(m_block[bit.byte] | bit.mask); }

    // Overwrites the block in place with that of another image of the same description.
    void CopyFrom(ByteView block);
    // Every row read is copied this way twice, so the common case is in line: a block of the same size from
    // another image without refusals.
    void CopyFrom(const CRecordImage& other) {
        if (&other == this || other.m_block.size() != m_block.size() || other.bHasRefusals()) [[unlikely]]
            return CopyUnlikeFrom(other);
        std::memmove(m_block.data(), other.m_block.data(), m_block.size());
        ForgetRefusals();
    }
    bool bEquals(const CRecordImage* other) const;

private:
    CRecordImage(ByteView block, size_t bitmapSize);

    template <class Item>
    ByteView BytesOf(const Item& item, int32_t element) const;
    // A block of another size, or refusals to take along.
    void CopyUnlikeFrom(const CRecordImage& other);

    template <class Item>
    std::span<char> LocateItem(const Item& item, int32_t element);
    template <class Item>
    void SetBit(const Item& item, bool present);
    // For an item or element that lies in the image.
    template <class Item>
    void SetPresence(const Item& item, bool present, int32_t element);
    void WriteDefaults(const IItemDescription& item);
    template <class Item>
    bool bStoreDescribed(const Item& item, const CTypedValue& value, int32_t element);
    template <class Item>
    bool bWriteTypedData(const Item& item, const CTypedValue& value, int32_t element);
    bool bHasRefusals() const { return !m_refused.told.empty() || m_refused.hasUntold; }
    // A write of the whole item answers for each of its elements. Most images never hold a refusal.
    void ForgetRefusal(const IItemDescription& item, int32_t element) {
        if (bHasRefusals())
            DropRefusalsOf(item, element);
    }
    void DropRefusalsOf(const IItemDescription& item, int32_t element);
    void KeepUntoldRefusal(const IItemDescription& item, int32_t element) noexcept;
    void ReadFrom(CTypedValue& value, const IItemDescription& item, int32_t element) const;
    template <class Item>
    void ReadDescribed(CTypedValue& value, const Item& item, int32_t element) const;
    static void ReadThroughLink(CTypedValue& value, IItemLink& link, ByteView data);
    void DropRefusals();

    struct Refusals {
        std::vector<RefusedValue> told;
        // One that the heap left no room to keep: it has no value, and maybe no name.
        RefusedValue untold;
        bool hasUntold = false;
    };

    size_t m_bitmapSize;
    std::vector<char> m_block;
    Refusals m_refused;
};

}  // namespace ov
