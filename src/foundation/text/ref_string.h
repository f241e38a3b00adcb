#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/text/code_pages.h"
#include "foundation/text/format_arg.h"
#include "ov/host_services.h"

namespace ov {

// A copy-on-write string in a block of the host's allocator, which host and module share without copying.
// It is one pointer, null when empty, and holds UTF-16 or bytes: its user knows which.
//
// Copies may live on any thread. Only unshared data is written in place. The operations that allocate
// answer TextTooLong or the allocator's code when they fail. An argument may be part of the string itself.
class CRefString {
public:
    static constexpr size_t kMaxSize = 0x7ffffeff;

    CRefString() = default;
    // These two are left empty when the allocator fails: use nAssign where that matters.
    explicit CRefString(TextView text) { nAssign(text); }
    explicit CRefString(ByteView bytes) { nAssignBytes(bytes); }
    CRefString(const CRefString& other) { nShare(other); }
    CRefString(CRefString&& other) noexcept : m_data(std::exchange(other.m_data, nullptr)) {}
    CRefString& operator=(CRefString other) noexcept {
        std::swap(m_data, other.m_data);
        return *this;
    }
    ~CRefString() { ReleaseData(); }

    // Answers the new share count; 0 for an empty string or for this one.
    int32_t nShare(const CRefString& other);
    void ReleaseData() {
        if (m_data)
            ReleaseBlock();
    }
    bool bIsShared() const { return m_data && ShareCount(Header()) > 1; }
    ResultCode nMakeUnique();

    bool bHasData() const { return m_data != nullptr; }
    bool bIsEmpty() const { return nByteLength() == 0; }
    size_t nByteLength() const { return m_data ? Header().nLength : 0; }
    size_t nLength() const { return nByteLength() / sizeof(char16_t); }
    size_t nCapacity() const { return m_data ? Header().nCapacity : 0; }
    const char16_t* pszGetText() const { return m_data ? static_cast<const char16_t*>(m_data) : u""; }
    const char* pszGetNarrow() const { return m_data ? static_cast<const char*>(m_data) : ""; }
    TextView View() const { return {pszGetText(), nLength()}; }
    ByteView Bytes() const { return {pszGetNarrow(), nByteLength()}; }
    // Null when empty. Write through it only after nSetSize, nReserve or nMakeUnique.
    void* pGetData() const { return m_data; }

    bool bIsHighestValue() const { return m_data && (Header().nFlags & StringHeader::kHighestValue); }

    // Nothing to assign releases the data.
    ResultCode nAssign(TextView text) {
        return text.size() > kMaxSize ? ResultCode::TextTooLong : nStore(text.data(), text.size() * kUnit);
    }
    ResultCode nAssignBytes(ByteView bytes) {
        return bytes.size() > kMaxSize ? ResultCode::TextTooLong : nStore(bytes.data(), bytes.size());
    }
    ResultCode nAppend(TextView text);
    template <class... Args>
    ResultCode nFormat(TextView format, const Args&... args) {
        return nFormatV(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
    ResultCode nFormatV(TextView format, FormatArgs args);

    // Unshared room, with as much of the content as fits. Unsharing by characters keeps the header's flags.
    ResultCode nReserve(size_t characters);
    ResultCode nReserveBytes(size_t bytes);
    // Room for, and a length of, that many bytes.
    ResultCode nSetSize(size_t bytes);
    // After writing into reserved room. 0 releases the data.
    void SetLength(size_t characters);

    size_t nFind(TextView text, size_t start = 0) const;
    // For the decimal separator of a number text.
    ResultCode ReplaceCommaByPoint();

    // These answer Incompatible when a text gives no output.
    ResultCode nSetNarrowFromWide(TextView text, CodePage codePage);
    ResultCode nSetWideFromNarrow(ByteView bytes, CodePage codePage);
    ResultCode nSetFromUtf8(ByteView utf8, CodePage codePage);

private:
    static constexpr size_t kUnit = sizeof(char16_t);

    StringHeader& Header() const { return static_cast<StringHeader*>(m_data)[-1]; }
    static std::atomic_ref<int32_t> ShareCount(StringHeader& header) {
        return std::atomic_ref(header.nShareCount);
    }
    void ReleaseBlock();
    CRefString KeepAlive(const void* argument) const;

    // A value that is filled row after row finds its block its own and with room for the new content, which
    // then goes over the old in line. The rest takes the long way.
    ResultCode nStore(const void* data, size_t bytes) {
        if (!bTakesInPlace(data, bytes))
            return nStoreAnew(data, bytes);
        Overwrite(data, bytes);
        return ResultCode::Ok;
    }
    ResultCode nStoreAnew(const void* data, size_t bytes);
    // An unshared block with room for the bytes, which do not lie in its text.
    bool bTakesInPlace(const void* data, size_t bytes) const {
        if (!m_data || bytes == 0 || bytes > Header().nCapacity || bIsShared())
            return false;
        const uintptr_t offset = reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(m_data);
        return offset >= Header().nLength;
    }
    void Overwrite(const void* data, size_t bytes) {
        std::memcpy(m_data, data, bytes);
        Terminate(bytes);
        // The mark described the text that was here before.
        Header().nFlags &= ~StringHeader::kHighestValue;
    }
    void Terminate(size_t bytes) {
        Header().nLength = static_cast<uint32_t>(bytes);
        std::memset(static_cast<char*>(m_data) + bytes, 0, kUnit);
    }
    ResultCode nAllocate(uint32_t bytes);
    ResultCode nMakeRoom(size_t bytes, bool keepFlags);
    template <class Unit, class Convert>
    ResultCode nStoreConverted(size_t room, Convert convert);

    void* m_data = nullptr;
};
static_assert(sizeof(CRefString) == sizeof(void*));

}  // namespace ov
