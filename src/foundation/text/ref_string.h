#pragma once

#include <array>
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
    bool bIsShared() const;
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
    ResultCode nAssign(TextView text);
    ResultCode nAssignBytes(ByteView bytes);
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
    StringHeader& Header() const { return static_cast<StringHeader*>(m_data)[-1]; }
    void ReleaseBlock();
    CRefString KeepAlive(const void* argument) const;
    ResultCode nStore(const void* data, size_t bytes);
    ResultCode nAllocate(uint32_t bytes);
    ResultCode nMakeRoom(size_t bytes, bool keepFlags);
    void Terminate(size_t bytes);
    template <class Unit, class Convert>
    ResultCode nStoreConverted(size_t room, Convert convert);

    void* m_data = nullptr;
};
static_assert(sizeof(CRefString) == sizeof(void*));

}  // namespace ov
