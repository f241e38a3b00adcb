/*
 * Manages a string block whose header, just before the data, holds the length, capacity, flags and
 * share count. Copying adds a share; a change needs an unshared block, which nMakeRoom provides by
 * allocating, reallocating or copying. The new content is written after that, and Terminate sets
 * its length and terminator. Because an argument may lie in the string's own block, the storing
 * methods hold a second share of that block until they have read it.
 */
#include "foundation/text/ref_string.h"

#include <algorithm>
#include <cstring>

#include "foundation/host/host_services.h"
#include "foundation/text/format.h"

namespace ov {

int32_t CRefString::nShare(const CRefString& other) {
    // Releasing first would free the very block that is to be shared.
    if (&other == this)
        return 0;
    ReleaseData();
    m_data = other.m_data;
    return m_data ? ++ShareCount(Header()) : 0;
}

// The only holder has nobody to race with, and is spared the costly locked step.
void CRefString::ReleaseBlock() {
    if (ShareCount(Header()) == 1 || --ShareCount(Header()) == 0) {
        // The single-holder test skips the decrement, so the count is brought to 0 here.
        Header().nShareCount = 0;
        gstHost.allocator->Free(m_data);
    }
    m_data = nullptr;
}

ResultCode CRefString::nMakeUnique() {
    // For an unshared block this changes nothing, as its length is within its capacity; a shared
    // one is copied with its flags.
    return m_data ? nMakeRoom(nByteLength(), true) : ResultCode::Ok;
}

// While a second holder exists the block is neither moved nor freed, so an argument inside it stays good.
CRefString CRefString::KeepAlive(const void* argument) const {
    // The subtraction is unsigned, so an address before the block wraps to a huge offset and one
    // comparison checks both ends. The copy returned raises the share count, which makes nMakeRoom
    // take a fresh block instead of reallocating this one.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(argument) - reinterpret_cast<uintptr_t>(m_data);
    return offset < nByteLength() ? *this : CRefString();
}

// For a string that has no block yet.
ResultCode CRefString::nAllocate(uint32_t bytes) {
    void* block = nullptr;
    const ResultCode result = gstHost.allocator->nAllocate(&block, bytes, 0);
    if (result == ResultCode::Ok) {
        m_data = block;
        Terminate(0);
    }
    return result;
}

// A failure leaves the string as it was.
ResultCode CRefString::nMakeRoom(size_t bytes, bool keepFlags) {
    // The callers limit sizes to kMaxSize, and even that many UTF-16 units, 0xfffffdfe bytes, fit
    // in 32 bits.
    const auto size = static_cast<uint32_t>(bytes);
    if (!m_data)
        return nAllocate(size);
    if (!bIsShared())
        return bytes <= nCapacity() ? ResultCode::Ok : gstHost.allocator->nReallocate(&m_data, size, 0);

    CRefString fresh;
    if (const ResultCode result = fresh.nAllocate(size); result != ResultCode::Ok)
        return result;
    // copy takes no more than the content or the room, whichever is smaller, and its answer
    // becomes the new length. The old share is given up only by the assignment below, after the
    // allocation has succeeded.
    fresh.Terminate(Bytes().copy(static_cast<char*>(fresh.m_data), bytes));
    if (keepFlags)
        fresh.Header().nFlags = Header().nFlags;
    *this = std::move(fresh);
    return ResultCode::Ok;
}

// Whatever the common case leaves: no bytes, no block, a shared one, one too small, or bytes inside it.
ResultCode CRefString::nStoreAnew(const void* data, size_t bytes) {
    if (bytes == 0) {
        ReleaseData();
        return ResultCode::Ok;
    }
    const CRefString source = KeepAlive(data);
    // Nothing of the old content is needed, so dropping a shared block here spares nMakeRoom from
    // copying it. If the allocation then fails, the string is left empty. Data inside the old
    // block stays readable through `source`.
    if (bIsShared())
        ReleaseData();
    if (const ResultCode result = nMakeRoom(bytes, false); result != ResultCode::Ok)
        return result;
    Overwrite(data, bytes);
    return ResultCode::Ok;
}

ResultCode CRefString::nAppend(TextView text) {
    if (text.empty())
        return ResultCode::Ok;
    const CRefString source = KeepAlive(text.data());
    const size_t length = nLength();
    if (const ResultCode result = nReserve(length + text.size()); result != ResultCode::Ok)
        return result;
    // nReserve keeps the flags, but the mark does not hold for the longer text.
    Header().nFlags &= ~StringHeader::kHighestValue;
    text.copy(static_cast<char16_t*>(m_data) + length, text.size());
    SetLength(length + text.size());
    return ResultCode::Ok;
}

ResultCode CRefString::nFormatV(TextView format, FormatArgs args) {
    return nAssign(FormatV(format, args));
}

ResultCode CRefString::nReserve(size_t characters) {
    return characters > kMaxSize ? ResultCode::TextTooLong : nMakeRoom(characters * kUnit, true);
}

ResultCode CRefString::nReserveBytes(size_t bytes) {
    return bytes > kMaxSize ? ResultCode::TextTooLong : nMakeRoom(bytes, false);
}

ResultCode CRefString::nSetSize(size_t bytes) {
    const ResultCode result = nReserveBytes(bytes);
    if (result == ResultCode::Ok)
        Terminate(bytes);
    return result;
}

void CRefString::SetLength(size_t characters) {
    // Length 0 gives up the reserved room as well, so writing again needs a new reservation.
    if (characters == 0)
        ReleaseData();
    else if (m_data)
        Terminate(characters * kUnit);
}

size_t CRefString::nFind(TextView text, size_t start) const {
    // A view would find an empty text at once; here it counts as not found.
    return text.empty() ? kNotFound : View().find(text, start);
}

ResultCode CRefString::ReplaceCommaByPoint() {
    // Looking first spares a shared string without a comma the copy.
    if (nFind(u",") == kNotFound)
        return ResultCode::Ok;
    const ResultCode result = nMakeUnique();
    if (result == ResultCode::Ok)
        std::replace(static_cast<char16_t*>(m_data), static_cast<char16_t*>(m_data) + nLength(), u',', u'.');
    return result;
}

// The source may be this string's own data, so the result is made in a block of its own.
template <class Unit, class Convert>
ResultCode CRefString::nStoreConverted(size_t room, Convert convert) {
    // Moving leaves this string without a block, so nMakeRoom allocates a new one, while `source`
    // keeps the old data readable until the return. Every failure below therefore leaves the
    // string empty.
    const CRefString source = std::move(*this);
    if (room == 0)
        return ResultCode::Incompatible;
    if (room > kMaxSize)
        return ResultCode::TextTooLong;
    if (const ResultCode result = nMakeRoom(room * sizeof(Unit), false); result != ResultCode::Ok)
        return result;
    const size_t written = convert(std::span(static_cast<Unit*>(m_data), room));
    if (written == 0) {
        ReleaseData();
        return ResultCode::Incompatible;
    }
    Terminate(written * sizeof(Unit));
    return ResultCode::Ok;
}

ResultCode CRefString::nSetNarrowFromWide(TextView text, CodePage codePage) {
    if (text.empty())
        return nAssign({});
    // The first conversion, without an output, only measures the room; the second one writes.
    return nStoreConverted<char>(nWideToNarrow(text, codePage, {}),
                                 [&](std::span<char> out) { return nWideToNarrow(text, codePage, out); });
}

ResultCode CRefString::nSetWideFromNarrow(ByteView bytes, CodePage codePage) {
    if (bytes.empty())
        return nAssign({});
    return nStoreConverted<char16_t>(nNarrowToWide(bytes, codePage, {}), [&](std::span<char16_t> out) {
        return nNarrowToWide(bytes, codePage, out);
    });
}

ResultCode CRefString::nSetFromUtf8(ByteView utf8, CodePage codePage) {
    if (utf8.empty() || codePage == kCodePageUtf8)
        return nAssignBytes(utf8);
    // The room is the size of the input, not a measured one, so the length comes from what the
    // conversion says it wrote.
    return nStoreConverted<char>(utf8.size(),
                                 [&](std::span<char> out) { return nUtf8ToCodePage(codePage, utf8, out); });
}

}  // namespace ov
