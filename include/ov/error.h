#pragma once

// The error object. The host receives it from an error context and reads its fields directly, so
// both their order and the order of its operations are fixed.

#include <cstddef>
#include <cstdint>

#include "ov/abi.h"
#include "ov/unknown.h"

namespace ov {

// The module's errors have the first three levels; those that come from the host may have its own.
enum class ErrorLevel : int32_t {
    None = 1,
    Recoverable = 2,
    Fatal = 3,
    // The host's levels that an error's text names: two more that are fatal, and a range and one more that
    // are the host's own.
    HostFatalFirst = 0x40000004,
    HostFatalSecond = 0x40000008,
    HostOwnFirst = 0x10001,
    HostOwnLast = 0x10006,
    HostOwnOther = 0x20001,
};

// The typed facts that an error can carry, at most one of each. They are texts unless noted.
enum class InfoField : int32_t {
    None = 0,
    SourceFile = 1,
    DestinationFile = 2,
    UserName = 3,
    HelpFile = 4,
    AnalysisPath = 5,
    LogicalTableName = 6,
    ItemName = 7,
    DataFilePath = 8,
    IndexFilePath = 9,
    MemoFilePath = 10,
    LinkName = 11,
    RecordNumber = 12,  // 64-bit number
    OdbcCode = 13,
    OdbcDescription = 14,
    BaseCode = 15,    // number: the database's own error code
    NativeCode = 16,  // number: the error id again
    AdoCode = 17,     // number: the failing HRESULT
    BaseMessage = 18,
    NativeMessage = 19,
    AdoMessage = 20,
    DataAccess = 21,  // a counted COVUnknown of the module that made the error
    ClientInfo = 22,
    ServerInfo = 23,
    ScriptStack = 24,
    DateTime = 25,
    LockInfo = 26,
    ReportFix = 27,
    ClientServerInfo = 28,
    Pointer = 29,    // an address, neither owned nor printed
    ExtraInfo = 30,  // number
    Component = 31,
    Server = 32,
    NativeStack = 33,
    LockTime = 36,         // 64-bit number
    ConnectionId = 37,     // number
    DotNetException = 38,  // COM interface
    ErrorPosition = 39,
    ExceptionClassName = 40,
    FileType = 41,       // number
    IdCode = 42,         // number
    JavaException = 43,  // COM interface
    HttpCode = 44,       // number
};

#pragma pack(push, 1)

// A zero-terminated block of the C heap, or null. The wrapper makes it safe to refer to an unaligned field.
struct ErrorText {
    char16_t* chars = nullptr;
};

struct InfoEntry {
    InfoField field = InfoField::None;
    uintptr_t value = 0;  // a 32-bit number, the low word of a 64-bit one, or an address
    uint32_t highWord = 0;
};

// A growable array of plain elements in a block of the C heap.
class ErrorArray final {
public:
    ErrorArray(int32_t bytesPerElement, int32_t growthStep)
        : elementSize(bytesPerElement), step(growthStep) {}
    ErrorArray(const ErrorArray&) = delete;
    ErrorArray& operator=(const ErrorArray&) = delete;
    ~ErrorArray();

    virtual Flag bGrow();                                        // 0
    virtual void* pDestroy(uint32_t flags);                      // 1
    virtual void Fill(const void* element, int32_t copies);      // 2. Replaces the content
    virtual void FreeExtra();                                    // 3
    virtual void FillFrom(const void* element, int32_t copies);  // 4. Likewise

    int32_t elementSize;
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t step;
    void* elements = nullptr;
};

// The header fields and the extra code are the host's: the module only carries and prints them.
struct ErrorFields {
    ErrorLevel level = ErrorLevel::None;
    uint32_t errorId = 0;
    ErrorText userMessage;  // lines separated by CRLF
    ErrorText debugInfo;    // likewise
    ErrorText headerText;
    ErrorText moduleName;
    ErrorText version;
    uint8_t headerByte = 0;
    uint32_t publicCode = 0;
    ErrorArray messageIds{sizeof(uint32_t), 1};  // of the user message's lines, in their order
    ErrorArray info{sizeof(InfoEntry), 1};
    uint32_t systemError = 0;
    ErrorText systemMessage;
    ErrorText headerSource;
    uint16_t headerNumber1 = 0;  // 0xFFFF when absent
    uint16_t headerNumber2 = 0;
    ErrorArray* nested = nullptr;  // of IError*, owned
    ErrorText headerSourceNote;
    int32_t moduleNumber = 0;
    uint32_t extraCode = 0;
};

#pragma pack(pop)

class IError : public COVUnknown {
public:
    // 2 to 6. The only operations that allocate or free the texts. They answer the field's new
    // text, or null when memory runs out, and then leave the field as it was.
    virtual char16_t* pszDupString(ErrorText& field, const char16_t* text) = 0;  // the old text is not freed
    virtual char16_t* pszReallocString(ErrorText& field, uint32_t length) = 0;
    virtual char16_t* pszSetString(ErrorText& field, const char16_t* text) = 0;
    virtual char16_t* pszAppendString(ErrorText& field, const char16_t* text) = 0;
    virtual void FreeString(ErrorText& field) = 0;

    // 7. Appends a copy of `source`, which `move` leaves empty. The first nested error also lends
    // its user message to this one, unless `noMessage`.
    virtual void AddNested(IError& source, Flag move, Flag noMessage) = 0;
    virtual void FreeNested() = 0;                    // 8
    virtual void CopyFrom(const IError& source) = 0;  // 9

    ErrorFields fields;

protected:
    IError() = default;
    ~IError() = default;
};

#if UINTPTR_MAX == UINT32_MAX
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(InfoEntry) == 12 && sizeof(ErrorArray) == 24 && offsetof(ErrorArray, elements) == 20);
static_assert(offsetof(IError, fields) == 8 && sizeof(ErrorFields) == 113);
static_assert(offsetof(ErrorFields, publicCode) == 29 && offsetof(ErrorFields, messageIds) == 33);
static_assert(offsetof(ErrorFields, systemError) == 81 && offsetof(ErrorFields, nested) == 97);
#pragma GCC diagnostic pop
#endif

}  // namespace ov
