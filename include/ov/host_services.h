// What a host supplies when it attaches: text services, an allocator and a level object.
#pragma once

#include "ov/abi.h"
#include "ov/result_code.h"

namespace ov {

// The host exports a function named "Execution". The module calls it with kServiceRequest and a selector.
using HostExecution = uintptr_t (*)(uint32_t request, uint32_t selector);
inline constexpr uint32_t kServiceRequest = 3053;

// The selectors whose answer the module keeps. It sends others too, and ignores what they give.
enum class HostService : uint32_t { Level = 9, Text = 12, Allocator = 13 };

enum class TextMapping : uint32_t {
    UpperCase = 1,
    Fold = 3,                    // neither case nor accents count
    CurrentLocale = 0x10000000,  // never reaches the host: the module passes that locale instead
};

// Lengths are in characters; -1 means zero-terminated.
class IHostServices {
public:
    virtual void Reserved0() {}
    virtual void Reserved1() {}
    virtual int32_t nGetCharSet() = 0;    // 2: a Windows character-set id
    virtual uint32_t nGetCodePage() = 0;  // 3: of the host's 8-bit text
    virtual uint32_t nGetLocale() = 0;    // 4
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    // 7: below, at or above 0 as a sorts before, with or after b.
    virtual int32_t nCompare(uint32_t locale, TextMapping ignoring, const char16_t* a, int32_t aLength,
                             const char16_t* b, int32_t bLength) = 0;
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    // 11: maps in the current locale.
    virtual int32_t nMapChars(TextMapping mapping, char16_t* out, int32_t outSize, const char16_t* text,
                              int32_t length) = 0;
    virtual void Reserved12() {}
    // 13: answers the length of the mapped text, which it terminates.
    virtual int32_t nMapText(uint32_t locale, TextMapping mapping, char16_t* out, int32_t outSize,
                             const char16_t* text, int32_t length) = 0;

protected:
    ~IHostServices() = default;
};

// Stands right before the data of every shared string, whichever side made it.
struct StringHeader {
    static constexpr uint32_t kHighestValue = 1;  // the text stands for the highest value of its type

    uint32_t nFlags;      // the other bits are the host's
    int32_t nShareCount;  // interlocked
    uint32_t nCapacity;   // bytes; the block has two more, for a terminator
    uint32_t nLength;     // bytes
};
static_assert(sizeof(StringHeader) == 16);

// Allocates the blocks of shared strings. Every address is that of the data, behind its StringHeader.
class IHostAllocator {
public:
    virtual void Reserved0() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Free(void* data) = 0;  // 3
    // 4: the new block has a share count of 1.
    virtual ResultCode nAllocate(void** data, uint32_t bytes, uint32_t reserved) = 0;
    // 5: keeps content and length; a failure leaves the block as it was.
    virtual ResultCode nReallocate(void** data, uint32_t bytes, uint32_t reserved) = 0;

protected:
    ~IHostAllocator() = default;
};

class IHostLevel {
public:
    virtual int32_t nGetLevel() = 0;  // 0

protected:
    ~IHostLevel() = default;
};

}  // namespace ov
