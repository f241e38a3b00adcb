#include "framework/record/record_image.h"

#include <algorithm>
#include <cstring>

#include "framework/record/item_bytes.h"
#include "framework/record/record_image_place.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "ov/table_description.h"

namespace ov {

CRecordImage::CRecordImage(const ITableDescription& table)
    : m_bitmapSize((image::nNotNegative(table.nGetItemCount()) + image::kBitsPerByte - 1) /
                   image::kBitsPerByte),
      m_block(m_bitmapSize + image::nNotNegative(table.nGetRecordSize())) {
    for (int32_t i = 0; i < table.nGetItemCount(); ++i) {
        const Ref<IItemDescription> item = ItemAt(table, i);
        if (item && !item->bIsCompositeKey())
            WriteDefaults(*item);
    }
}

CRecordImage::CRecordImage(ByteView block, size_t bitmapSize)
    : m_bitmapSize(bitmapSize), m_block(block.begin(), block.end()) {}

// A default that the item cannot hold is no value of the host's: the item is left without one.
void CRecordImage::WriteDefaults(const IItemDescription& item) {
    for (int32_t element = 0; element < item.nGetDimension(); ++element) {
        const CTypedValue* value = item.bIsMemo() ? nullptr : item.pGetDefaultValue(element + 1);
        if (!value || !bStoreValue(item, *value, element))
            bSetPresent(&item, false, element);
    }
}

void* CRecordImage::pDestroy(uint32_t) try {
    // An image owns nothing but its bytes and refusals, so its going changes no file's source.
    const ModuleLock lock(ModuleLock::Uncounted{});
    // A clone has no count of either kind. Holding one here lets it go the way every image goes.
    const Ref<CRecordImage> last(this);
    nReleaseForHost();
    return nullptr;
} catch (...) {
    return FailAtEdge(nullptr);
}

CRecordImage* CRecordImage::pClone() const try {
    Refusals refused = m_refused;  // first, so that nothing is lost if it cannot be copied
    auto* clone = new CRecordImage(Bytes(), m_bitmapSize);
    clone->m_refused = std::move(refused);
    return clone;
} catch (...) {
    return FailAtEdge(nullptr);
}

void CRecordImage::CopyFrom(ByteView block) {
    if (block.size() == m_block.size())
        std::memmove(m_block.data(), block.data(), block.size());
    else
        StoreItemData(m_block, ItemType::FixedBinary, block);
    ForgetRefusals();
}

// An image copied onto itself is left as it is, refusals and all.
void CRecordImage::CopyUnlikeFrom(const CRecordImage& other) {
    if (&other == this)
        return;
    if (other.m_block.size() == m_block.size())
        std::memmove(m_block.data(), other.m_block.data(), m_block.size());
    else
        StoreItemData(m_block, ItemType::FixedBinary, other.Bytes());
    if (other.bHasRefusals())
        m_refused = other.m_refused;
    else
        ForgetRefusals();
}

// Out of line, so that the question before it stays a few instructions in every row's copy and read.
void CRecordImage::DropRefusals() {
    m_refused = {};
}

bool CRecordImage::bEquals(const CRecordImage* other) const {
    return other && m_bitmapSize == other->m_bitmapSize && Bytes() == other->Bytes();
}

void CRecordImage::SetAllRaw(const void* bytes, int32_t length) try {
    const ByteView data(static_cast<const char*>(bytes), bytes ? image::nNotNegative(length) : 0);
    StoreItemData(std::span(m_block).subspan(m_bitmapSize), ItemType::FixedBinary, data);
    std::fill_n(m_block.begin(), m_bitmapSize, '\xFF');
    m_refused = {};
} catch (...) {
    FailAtEdge(nullptr);
}

ByteView CRecordImage::ItemBytes(const IItemDescription& item, int32_t element) const {
    return image::WithDescription(
        item, [this](const auto& described, int32_t place) { return BytesOf(described, place); }, element);
}

void* CRecordImage::pGetItemData(const IItemDescription* item, int32_t element) try {
    if (!item)
        return nullptr;
    return image::WithDescription(
        *item, [this](const auto& described, int32_t place) { return LocateItem(described, place).data(); },
        element);
} catch (...) {
    return FailAtEdge(nullptr);
}

const void* CRecordImage::pGetConstItemData(const IItemDescription* item, int32_t element) const try {
    return item ? ItemBytes(*item, element).data() : nullptr;
} catch (...) {
    return FailAtEdge(nullptr);
}

bool CRecordImage::bLocatePresentBit(const IItemDescription& item, PresentBit& bit) const {
    const image::Bit place(item);
    bit = {place.byte, static_cast<char>(place.mask)};
    return place.byte < m_bitmapSize;
}

Flag CRecordImage::bIsPresent(const IItemDescription* item, int32_t) const try {
    if (!item)
        return false;
    return image::WithDescription(*item, [this](const auto& described) {
        const image::Bit bit(described);
        return bit.byte < m_bitmapSize && (m_block[bit.byte] & bit.mask) != 0;
    });
} catch (...) {
    return FailAtEdge(nullptr);
}

Flag CRecordImage::bSetPresent(const IItemDescription* item, Flag present, int32_t element) try {
    if (!item)
        return false;
    return image::WithDescription(
        *item,
        [this](const auto& described, bool set, int32_t place) {
            if (place > 0 && place >= described.nGetDimension())
                return false;
            SetPresence(described, set, place);
            return true;
        },
        present != 0, element);
} catch (...) {
    return FailAtEdge(nullptr);
}

}  // namespace ov
