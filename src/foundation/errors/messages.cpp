#include "foundation/errors/messages.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "foundation/text/format.h"
#include "ov/messages.h"

namespace ov {
namespace {

constexpr int32_t kUsualMessageLength = 256;
constexpr int32_t kPlainMessageKind = 0;
constexpr int32_t kUnknownMessageKind = -1;

std::atomic<MessageCallback> gpfnHostMessages{nullptr};

bool bAskHost(MessageId id, CWideString& text) {
    const MessageCallback callback = gpfnHostMessages;
    if (!callback)
        return false;
    std::u16string buffer(kUsualMessageLength, u'\0');
    int32_t length = callback(static_cast<uint32_t>(id), buffer.data(), kUsualMessageLength);
    if (length > kUsualMessageLength) {
        buffer.assign(static_cast<size_t>(length), u'\0');
        length = callback(static_cast<uint32_t>(id), buffer.data(), length);
    }
    if (length <= 0)
        return false;
    text = CWideString(TextView(buffer.c_str()).substr(0, static_cast<size_t>(length)));
    return true;
}

int32_t nCopyMessageText(const MessageRequest& request) {
    if (!request.buffer || request.capacity <= 0)
        return 0;
    if (const MessageCallback callback = gpfnHostMessages) {
        if (const int32_t length = callback(request.messageId, request.buffer, request.capacity); length > 0)
            return length;
    }
    const TextView text = pszLookupMessage(static_cast<MessageId>(request.messageId));
    const size_t length = text.copy(request.buffer, static_cast<size_t>(request.capacity) - 1);
    request.buffer[length] = 0;
    return static_cast<int32_t>(length);
}

bool bStartsWithDigit(TextView text) {
    return !text.empty() && text.front() >= u'0' && text.front() <= u'9';
}

// Consumes the rank and the optional "!format!" of an insert, and gives its text.
CWideString TakeInsert(TextView& rest, MessageArgs args) {
    size_t rank = 0;
    for (int digits = 0; digits < 2 && bStartsWithDigit(rest); ++digits, rest.remove_prefix(1))
        rank = rank * 10 + static_cast<size_t>(rest.front() - u'0');

    CWideString format(u"%s");
    if (const size_t end = rest.find(u'!', 1); rest.starts_with(u'!') && end != TextView::npos) {
        format = Format(u"%%%s", TextView(rest.substr(1, end - 1)));
        rest.remove_prefix(end + 1);
    }
    return rank <= args.size() ? Format(format, args.begin()[rank - 1]) : CWideString();
}

// What "%" and this one character stand for.
TextView Unescape(TextView escaped) {
    switch (escaped.front()) {
        case u'n': return u"\r\n";
        case u'r': return u"\r";
        case u't': return u"\t";
        default: return escaped;
    }
}

}  // namespace

bool bLoadMessageText(MessageId id, CWideString& text) {
    if (bAskHost(id, text))
        return true;
    const char16_t* own = pszLookupMessage(id);
    if (own)
        text = CWideString(own);
    return own != nullptr;
}

CWideString ExpandMessage(TextView pattern, MessageArgs args) {
    CWideString text;
    for (TextView rest = pattern;;) {
        const size_t percent = std::min(rest.find(u'%'), rest.size());
        text += rest.substr(0, percent);
        rest.remove_prefix(std::min(percent + 1, rest.size()));
        if (rest.empty() || rest.front() == u'0')  // "%0" ends a message
            return text;
        if (bStartsWithDigit(rest)) {
            text += TakeInsert(rest, args);
        } else {
            text += Unescape(rest.substr(0, 1));
            rest.remove_prefix(1);
        }
    }
}

bool bFormatMessageText(MessageId id, CWideString& text, MessageArgs args) {
    CWideString pattern;
    if (!bLoadMessageText(id, pattern))
        return false;
    text = ExpandMessage(pattern, args);
    return !text.bIsEmpty();
}

int32_t nRunComponentCommand(int32_t command, void* parameter) noexcept {
    switch (static_cast<ComponentCommand>(command)) {
        case ComponentCommand::SetMessageCallback:
            gpfnHostMessages = reinterpret_cast<MessageCallback>(parameter);
            return 1;
        case ComponentCommand::GetMessageText: {
            auto* request = static_cast<MessageRequest*>(parameter);
            return request ? request->result = nCopyMessageText(*request) : 0;
        }
        case ComponentCommand::GetMessageKind: {
            const auto id = static_cast<MessageId>(reinterpret_cast<uintptr_t>(parameter));
            return pszLookupMessage(id) ? kPlainMessageKind : kUnknownMessageKind;
        }
    }
    return 0;
}

}  // namespace ov
