#pragma once

#include <cstdint>
#include <new>

#include "foundation/errors/error_id.h"
#include "foundation/errors/messages.h"
#include "foundation/text/format.h"
#include "ov/error.h"
#include "ov/result_code.h"
#include "ov/value_type.h"

namespace ov {

inline constexpr int32_t kModuleNumber = 17;

// The sections of an error's text form, and two ways to shorten it.
namespace ErrorSection {
inline constexpr uint32_t kModule = 0x01, kHeader = 0x02, kLevel = 0x04, kErrorId = 0x08, kExtraCode = 0x10,
                          kSystemError = 0x20, kSystemMessage = 0x40, kUserMessage = 0x80, kDebugInfo = 0x100,
                          kInfoFields = 0x200, kPublicCode = 0x400, kNested = 0x800, kAll = 0xFFF;
inline constexpr uint32_t kNoUserCaption = 0x40000000, kSkipEmpty = 0x80000000;
}  // namespace ErrorSection

// One failure: its id, the message for the user, debug lines, typed facts and nested errors.
// Nothing here throws, but GetText: when memory runs out the error is left partly filled.
// Apart from its count, an error belongs to one thread at a time.
class CXError : public IError {
public:
    CXError() noexcept;
    CXError(const CXError& source) noexcept;
    CXError(CXError&& source) noexcept;
    explicit CXError(const IError& source) noexcept;
    CXError& operator=(const CXError& source) noexcept;  // unlike Assign, replaces the nested errors
    CXError& operator=(CXError&& source) noexcept;
    ~CXError();

    // Copies everything; the nested errors of `source` come after those that this one has.
    void Assign(const IError& source);
    void Reset();

    // Makes this the error `id`, with its message, public code and level.
    template <class... Args>
    void SetError(ErrorId id, const Args&... args) {
        SetErrorV(id, {FormatArg(args)...});
    }
    // The same, but keeps what the error holds; the new message goes in front.
    template <class... Args>
    void SetErrorNoReset(ErrorId id, const Args&... args) {
        SetErrorNoResetV(id, {FormatArg(args)...});
    }
    void SetErrorV(ErrorId id, MessageArgs args);
    void SetErrorNoResetV(ErrorId id, MessageArgs args);
    void SetOutOfMemory();
    // From the result of converting a value between two types. A code without an error changes nothing.
    void SetFromResultCode(ResultCode code, ValueType sourceType, ValueType targetType);
    void SetModuleInfo();
    void SetLevel(ErrorLevel level);  // ErrorLevel::None resets the error

    ErrorId nGetErrorId() const { return static_cast<ErrorId>(fields.errorId); }
    ErrorLevel nGetLevel() const { return fields.level; }

    // The user message.
    template <class... Args>
    void AppendMessage(MessageId id, const Args&... args) {
        AppendMessageV(id, {FormatArg(args)...});
    }
    template <class... Args>
    void InsertMessage(MessageId id, const Args&... args) {
        InsertMessageV(id, {FormatArg(args)...});
    }
    void AppendMessageV(MessageId id, MessageArgs args);
    void InsertMessageV(MessageId id, MessageArgs args);
    const char16_t* pszGetUserMessage() const;  // the three text getters never answer null

    // The debug information. Empty texts and MessageId::None are ignored.
    bool bAppendDebugText(TextView text);
    void InsertDebugText(TextView text);
    template <class... Args>
    void AppendDebugFormat(TextView format, const Args&... args) {
        WithoutThrowing([&] { bAppendDebugText(Format(format, args...)); });
    }
    template <class... Args>
    void AppendDebugMessage(MessageId id, const Args&... args) {
        AppendDebugMessageV(id, {FormatArg(args)...});
    }
    void AppendDebugMessageV(MessageId id, MessageArgs args);
    const char16_t* pszGetDebugInfo() const;

    // The system error: a code with the system's text for it, or a text alone with code 0.
    void SetSystemError(uint32_t code);
    void SetSystemMessage(TextView text);
    template <class... Args>
    void SetSystemMessageFormat(TextView format, const Args&... args) {
        WithoutThrowing([&] { SetSystemMessage(Format(format, args...)); });
    }
    void SetSystemMessageRes(MessageId id, MessageArgs args = {});
    uint32_t nGetSystemError() const { return fields.systemError; }
    const char16_t* pszGetSystemMessage() const;

    // The information fields. A value of the wrong sort for its field is ignored.
    void SetInfo(InfoField field, TextView text);
    void SetInfo(InfoField field, int64_t number);
    void SetInfoObject(InfoField field, void* object);  // counts it, when the field does
    bool bGetInfo(InfoField field, InfoEntry& entry) const;
    const char16_t* pszGetInfo(InfoField field) const;  // null when absent
    int64_t nGetInfo(InfoField field) const;            // 0 when absent
    int32_t nGetInfoCount() const { return fields.info.count; }
    InfoEntry GetInfoAt(int32_t index) const;  // InfoField::None when out of range or unknown

    // The nested errors.
    void AddNestedCopy(const IError& source);
    int32_t nGetNestedCount() const;
    CXError* pGetNested(int32_t index) const;  // null when out of range

    // Appends the error's text form to `text`; `sections` is made of ErrorSection bits.
    void GetText(CWideString& text, uint32_t sections) const;

    void* pDestroy(uint32_t flags) override;
    char16_t* pszDupString(ErrorText& field, const char16_t* text) final;
    char16_t* pszReallocString(ErrorText& field, uint32_t length) final;
    char16_t* pszSetString(ErrorText& field, const char16_t* text) final;
    char16_t* pszAppendString(ErrorText& field, const char16_t* text) final;
    void FreeString(ErrorText& field) final;
    void AddNested(IError& source, Flag move, Flag noMessage) final;
    void FreeNested() final;
    void CopyFrom(const IError& source) final { Assign(source); }

private:
    // Running out of memory must not replace the failure being described.
    template <class Step>
    static void WithoutThrowing(const Step& step) noexcept {
        try {
            step();
        } catch (const std::bad_alloc&) {
            return;
        }
    }

    void TakeOver(IError& source);
    char16_t* pszReplaceText(ErrorText& field, std::initializer_list<TextView> parts);
    bool bAppendLine(ErrorText& field, TextView line);
    void InsertLine(ErrorText& field, TextView line);
    void AddMessage(MessageId id, MessageArgs args, bool inFront);
    void StoreInfo(InfoEntry entry);
    void CopyInfoFrom(const IError& source);
    void FreeInfoValue(InfoEntry entry);
    void FreeInfo();
};

// The one exception type that the module throws, and catches by type.
class _CXErrorModule17 final : public CXError {
public:
    using CXError::CXError;
    void* pDestroy(uint32_t flags) override;
};

// The label line of an information field; empty for a field without a label or an empty text.
CWideString DumpInfoField(const InfoEntry& entry);

}  // namespace ov
