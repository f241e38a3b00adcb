#pragma once

// The message catalogue. A message is a template whose inserts, %1 or %1!u!, take the arguments by
// rank. The host may supply its own templates, translated for instance, through a callback.

#include <cstdint>
#include <initializer_list>

#include "foundation/errors/message_id.h"
#include "foundation/text/format_arg.h"
#include "foundation/text/wide_string.h"
#include "ov/text_view.h"

namespace ov {

using MessageArgs = std::initializer_list<FormatArg>;

// The module's own template; null when it has none.
const char16_t* pszLookupMessage(MessageId id);

// The host's template when it knows the id, else the module's. False when neither does.
bool bLoadMessageText(MessageId id, CWideString& text);

// Fills the inserts of a template. An insert without an argument prints as nothing.
CWideString ExpandMessage(TextView pattern, MessageArgs args);

// Loads and fills a message. False when it is unknown or comes out empty.
bool bFormatMessageText(MessageId id, CWideString& text, MessageArgs args = {});

// The same, giving the empty text for an unknown message.
template <class... Args>
CWideString MessageText(MessageId id, const Args&... args) {
    CWideString text;
    bFormatMessageText(id, text, {FormatArg(args)...});
    return text;
}

// What the export CommandeComposante does; "ov/messages.h" describes the commands.
int32_t nRunComponentCommand(int32_t command, void* parameter) noexcept;

}  // namespace ov
