// The texts of an error: the user message, the debug information and the system message.

#include <cstdlib>

#include "foundation/errors/error.h"
#include "foundation/errors/error_array.h"
#include "foundation/text/text_helpers.h"
#include "platform/process.h"
#include "platform/system_error.h"

namespace ov {
namespace {

const char16_t* pszOrEmpty(ErrorText text) {
    return text.chars ? text.chars : u"";
}

// The block comes from malloc because FreeString and pszReallocString pass it to free and realloc.
// The parts "ab" and "c" give length 3 and a block of 4 characters with the terminator. Empty
// parts alone give an empty string; null means that memory ran out.
char16_t* pszJoin(std::initializer_list<TextView> parts) {
    size_t length = 0;
    for (const TextView part : parts)
        length += part.size();
    auto* joined = static_cast<char16_t*>(std::malloc((length + 1) * sizeof(char16_t)));
    if (!joined)
        return nullptr;
    char16_t* end = joined;
    for (const TextView part : parts)
        end = std::copy(part.begin(), part.end(), end);
    *end = 0;
    return joined;
}

// False when the message cannot be had; `line` then says why.
bool bLoadLine(MessageId id, MessageArgs args, CWideString& line) {
    CWideString pattern;
    if (!bLoadMessageText(id, pattern)) {
        line = Format(u"##(CXError)-Ressource <%u> non chargée##", static_cast<uint32_t>(id));
        return false;
    }
    line = ExpandMessage(pattern, args);
    // A message that expands to nothing counts as a failure too.
    if (!line.bIsEmpty())
        return true;
    line = Format(u"##(CXError)-Ressource <%u> vide. LastError = <%u>##", static_cast<uint32_t>(id),
                  platform::nGetLastError());
    return false;
}

}  // namespace

// The new text is complete before the old one goes, so the parts may point into the field.
char16_t* CXError::pszReplaceText(ErrorText& field, std::initializer_list<TextView> parts) {
    char16_t* joined = pszJoin(parts);
    if (joined) {
        FreeString(field);
        field.chars = joined;
    }
    return joined;
}

// The old pointer is overwritten without being freed, so the field must not own a string when this
// is called.
char16_t* CXError::pszDupString(ErrorText& field, const char16_t* text) {
    char16_t* copy = pszJoin({text});
    if (copy)
        field.chars = copy;
    return copy;
}

char16_t* CXError::pszReallocString(ErrorText& field, uint32_t length) {
    if (length >= INT32_MAX)
        return nullptr;
    const bool isNew = !field.chars;
    auto* block = static_cast<char16_t*>(std::realloc(field.chars, (size_t{length} + 1) * sizeof(char16_t)));
    if (!block)
        return nullptr;
    // A new block starts as an empty string. An existing one is ended at length: "abc" cut to 2
    // reads "ab", while grown to 10 it still reads "abc", because the old terminator at index 3
    // stays.
    block[isNew ? 0 : length] = 0;
    field.chars = block;
    return block;
}

char16_t* CXError::pszSetString(ErrorText& field, const char16_t* text) {
    // After the free, a null text equals field.chars, so the return below gives null without
    // copying. Passing the field's own string gives it back unchanged.
    if (!text)
        FreeString(field);
    return text == field.chars ? field.chars : pszReplaceText(field, {text});
}

char16_t* CXError::pszAppendString(ErrorText& field, const char16_t* text) {
    return pszReplaceText(field, {pszOrEmpty(field), text});
}

void CXError::FreeString(ErrorText& field) {
    std::free(field.chars);
    field.chars = nullptr;
}

// The line break goes in when the field already has a string, so a first line gets none in front.
// An empty line changes nothing and gives false.
bool CXError::bAppendLine(ErrorText& field, TextView line) {
    return !line.empty() && pszReplaceText(field, {pszOrEmpty(field), field.chars ? kNewLine : u"", line});
}

void CXError::InsertLine(ErrorText& field, TextView line) {
    if (!line.empty())
        pszReplaceText(field, {line, field.chars ? kNewLine : u"", pszOrEmpty(field)});
}

void CXError::AddMessage(MessageId id, MessageArgs args, bool inFront) {
    if (!fields.moduleName.chars)
        SetModuleInfo();
    // The id goes to the same end as the line. It is recorded before the text is loaded, so it is
    // kept even when the text cannot be had.
    bInsertElement(fields.messageIds, inFront ? 0 : fields.messageIds.count, static_cast<uint32_t>(id));
    WithoutThrowing([&] {
        CWideString line;
        // The reason for a failed load goes to the debug information, which keeps it out of the
        // user message.
        if (!bLoadLine(id, args, line))
            bAppendDebugText(line);
        else if (inFront)
            InsertLine(fields.userMessage, line);
        else
            bAppendLine(fields.userMessage, line);
    });
}

void CXError::AppendMessageV(MessageId id, MessageArgs args) {
    AddMessage(id, args, false);
}

void CXError::InsertMessageV(MessageId id, MessageArgs args) {
    AddMessage(id, args, true);
}

bool CXError::bAppendDebugText(TextView text) {
    return bAppendLine(fields.debugInfo, text);
}

void CXError::InsertDebugText(TextView text) {
    InsertLine(fields.debugInfo, text);
}

void CXError::AppendDebugMessageV(MessageId id, MessageArgs args) {
    if (id == MessageId::None)
        return;
    WithoutThrowing([&] {
        CWideString line;
        // The result can be ignored: after a failure, line holds the reason, which belongs in the
        // debug information as well.
        bLoadLine(id, args, line);
        bAppendDebugText(line);
    });
}

void CXError::SetSystemError(uint32_t code) {
    SetSystemMessage({});
    if (code != 0)
        WithoutThrowing([&] { SetSystemMessage(platform::SystemErrorText(code)); });
    // This must come last, because SetSystemMessage resets the code; set earlier, a code of 5
    // would end as 0.
    fields.systemError = code;
}

void CXError::SetSystemMessage(TextView text) {
    // A text set on its own has no code, so an earlier code must not stay beside it.
    fields.systemError = 0;
    if (text.empty())
        FreeString(fields.systemMessage);
    else
        pszReplaceText(fields.systemMessage, {text});
}

void CXError::SetSystemMessageRes(MessageId id, MessageArgs args) {
    WithoutThrowing([&] {
        CWideString line;
        bLoadLine(id, args, line);
        SetSystemMessage(line);
    });
}

// Like the two getters below, this gives an empty string for a missing text, so callers need no
// null check. The string still belongs to the error and must not be used after that text changes.
const char16_t* CXError::pszGetUserMessage() const {
    return pszOrEmpty(fields.userMessage);
}

const char16_t* CXError::pszGetDebugInfo() const {
    return pszOrEmpty(fields.debugInfo);
}

const char16_t* CXError::pszGetSystemMessage() const {
    return pszOrEmpty(fields.systemMessage);
}

}  // namespace ov
