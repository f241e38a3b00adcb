// The buffer's modes, descriptions, copies and transfers.

#include "framework/record/item_value_buffer.h"

#include <algorithm>

#include "foundation/host/host_services.h"
#include "framework/ports/connection.h"
#include "framework/record/record_image.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

// For these types bExposeTypedValue takes the capacity from the value's data instead of the size
// given earlier.
bool bHasFixedSize(ValueType type) {
    return bIsNumberType(type) || bIsDateDigitsType(type) || bIsTimeDigitsType(type) ||
           type == ValueType::Char || type == ValueType::WideChar || type == ValueType::DateTime ||
           type == ValueType::Opaque8;
}

}  // namespace

CItemValueBuffer::CItemValueBuffer(IConnection* connection) : m_connection(connection) {}

CItemValueBuffer::~CItemValueBuffer() = default;

// Drops everything but the connection. An Own buffer starts as Direct, so bPrepareTransfer returns
// at once for it; the other modes stay Undecided until their first transfer.
void CItemValueBuffer::Reset(Mode mode) {
    m_ownBytes.reset();
    m_bytes = nullptr;
    m_capacity = m_usedLength = 0;
    m_item.Reset();
    m_column.Reset();
    m_value.Clear();
    m_mode = mode;
    m_transfer = mode == Mode::Own ? Transfer::Direct : Transfer::Undecided;
}

void CItemValueBuffer::SetTypedMode(ValueType type, int32_t size) {
    Reset(Mode::Typed);
    // The size is only noted here. No bytes are allocated and m_bytes stays null, as the content
    // lives in m_value.
    m_capacity = m_usedLength = size;
    m_value.SetType(type);
}

void CItemValueBuffer::BindCallerBuffer(void* bytes, int32_t size) {
    Reset(Mode::Bound);
    m_bytes = static_cast<char*>(bytes);
    // A null pointer or a negative size leaves capacity 0, so later stores see no room.
    m_capacity = m_usedLength = bytes ? std::max(size, 0) : 0;
}

bool CItemValueBuffer::bAllocOwnBuffer(ValueType type, int32_t size, CErrorContext* errors) {
    Reset(Mode::Own);
    // The bytes start as zeros. Size 0 still yields a non-null pointer and succeeds, while a
    // negative size allocates nothing and ends in the out-of-memory report below.
    if (size >= 0)
        m_ownBytes.reset(new (std::nothrow) char[size]());
    m_bytes = m_ownBytes.get();
    m_capacity = m_usedLength = m_bytes ? size : 0;
    m_value.SetType(type);
    // Called here because Reset has already set Direct, and bPrepareTransfer would therefore never
    // reach it.
    bChooseTransfer(errors);
    return m_bytes || bReportOutOfMemory(errors);
}

void CItemValueBuffer::SetDescriptions(IItemDescription* item, IItemDescription* column) {
    // Setting the same item again leaves the held type alone, even if it was changed since. A null
    // item also keeps the type.
    if (item != m_item.Get()) {
        m_item = Ref<IItemDescription>(item);
        if (item)
            m_value.SetType(nValueTypeFromItemType(item->nGetType()));
    }
    if (column != m_column.Get())
        m_column = Ref<IItemDescription>(column);
}

CodePage CItemValueBuffer::nGetCodePage() const {
    return m_connection ? m_connection->nGetHostCodePage() : nGetHostCodePage();
}

ValueType CItemValueBuffer::nGetSecondaryValueType() const {
    return nValueTypeFromItemType(nGetSecondaryItemType());
}

const char16_t* CItemValueBuffer::pszGetFileName() const {
    const IItemDescription* named = m_item ? m_item.Get() : m_column.Get();
    return named ? named->pszGetBaseTable() : nullptr;
}

const char16_t* CItemValueBuffer::pszGetItemName() const {
    const IItemDescription* named = m_item ? m_item.Get() : m_column.Get();
    return named ? named->pszGetName() : nullptr;
}

bool CItemValueBuffer::bReportValueConversionError(int32_t sourceType, TextView valueText, Site site,
                                                   CErrorContext* errors) const {
    return bReport({errors, m_connection.Get()}, ErrorId::ValueConversionFailed, site, GetNames(), sourceType,
                   static_cast<int32_t>(nGetBoundItemType()), valueText);
}

bool CItemValueBuffer::bCopyFrom(const CItemValueBuffer* other, CErrorContext* errors) {
    if (other == this)
        return true;
    if (!other) {
        ClearToNull();
        return true;
    }
    m_connection = other->m_connection;

    // A buffer that is already in use for this type keeps its mode.
    const ValueType type = other->eGetValueType();
    // Worked out before anything below resets this buffer's transfer and type.
    const bool inPlace = m_transfer != Transfer::Undecided && eGetValueType() == type;
    if (!inPlace && other->m_mode == Mode::Own)
        return bCopyBytesOf(*other, errors);

    CTypedValue value = other->GetValueOrNull();
    // Leaves the transfer Undecided, so that the next bPrepareTransfer chooses again for the new
    // type.
    if (!inPlace)
        SetTypedMode(type, other->m_capacity);
    // Bound bytes stay laid out as their own item says.
    if (m_mode != Mode::Bound) {
        SetDescriptions(other->m_item.Get(), other->m_column.Get());
        // SetDescriptions may have put the item's own type in place, which can differ from the
        // type the other buffer holds.
        m_value.SetType(type);
    }
    // A buffer with bytes must store the value into them. One in typed mode simply takes the value
    // over, as below.
    if (bHoldsBytes())
        return bSetFromValue(value, errors);
    m_value = std::move(value);
    return true;
}

bool CItemValueBuffer::bCopyBytesOf(const CItemValueBuffer& other, CErrorContext* errors) {
    if (!bAllocOwnBuffer(other.eGetValueType(), other.m_capacity, errors))
        return false;
    SetDescriptions(other.m_item.Get(), other.m_column.Get());
    // Must follow SetDescriptions, which sets the type from the item.
    m_value.SetType(other.eGetValueType());
    m_value.AddFlags(other.m_value.nGetTypeWord());
    // Both capacities are equal after the allocation above, so the zeros behind the data are
    // copied too.
    std::copy_n(other.m_bytes, m_capacity, m_bytes);
    m_usedLength = other.m_usedLength;
    return true;
}

// Answers an empty reference without a connection, when no buffer can be made, or when the copy
// fails; a partly filled clone is released.
Ref<CItemValueBuffer> CItemValueBuffer::pClone(CErrorContext* errors) const {
    if (!m_connection)
        return {};
    Ref<CItemValueBuffer> clone = m_connection->pNewValueBuffer();
    if (!clone || !clone->bCopyFrom(this, errors))
        return {};
    return clone;
}

bool CItemValueBuffer::bUseBoundBuffer(CErrorContext*) {
    m_transfer = Transfer::Direct;
    return true;
}

// Sets Direct whatever bChooseTransfer chose before it, so a subclass that wants typed values
// Converted must override this as well.
bool CItemValueBuffer::bExposeTypedValue(CErrorContext*) {
    if (m_value.bIsUntyped())
        ClearToNull();
    else if (bHasFixedSize(eGetValueType()))
        m_capacity = m_value.nGetDataSize();
    m_transfer = Transfer::Direct;
    return true;
}

// Decides once after each Reset; later calls stop at the first test. An unset buffer answers
// false, having no content to expose.
bool CItemValueBuffer::bPrepareTransfer(CErrorContext* errors) {
    if (m_transfer != Transfer::Undecided)
        return true;
    if (!bChooseTransfer(errors))
        return false;
    return m_mode == Mode::Typed ? bExposeTypedValue(errors)
                                 : m_mode == Mode::Bound && bUseBoundBuffer(errors);
}

// A Direct transfer needs no work here, since the access layer reads the content in place.
bool CItemValueBuffer::bBeforeWrite(CErrorContext* errors) {
    return bPrepareTransfer(errors) && (m_transfer != Transfer::Converted || bExportToSource(errors));
}

bool CItemValueBuffer::bAfterFetch(CRecordImage* image, CErrorContext* errors) {
    bool imported = true;
    if (m_transfer == Transfer::Converted) {
        imported = bImportFromSource(errors);
    } else if (m_transfer == Transfer::Direct && m_mode == Mode::Bound &&
               nGetDescriptionItemType() == ItemType::Text && nGetSecondaryItemType() == ItemType::Text) {
        // What an earlier, longer text left behind would make equal records differ.
        std::fill(std::find(m_bytes, m_bytes + m_capacity, '\0'), m_bytes + m_capacity, '\0');
    }
    // Runs after the import, which may change the null state, and also when the import failed; the
    // failure is still returned.
    if (image && m_item)
        image->bSetPresent(m_item.Get(), !bIsNull(), 0);
    return imported;
}

}  // namespace ov
