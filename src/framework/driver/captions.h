// The labels of diagnostic texts.
#pragma once

#include <array>

#include "foundation/text/wide_string.h"

namespace ov {

enum class Caption {
    QueryText,
    ParameterCount,
    Parameter,
    ScriptType,
    AdoType,
    Value,
    ConversionFailed,
    BindInformation,
    ConnectionParameters,
    DataSource,
    NativeLibrary,
    Provider,
    User,
    Database,
    ConnectionTimeout,
    CommandTimeout,
    LockTimeout,
    CursorPosition,
    Unicode,
    LockTag,
    LockMode,
    DateFormat,
    Charset,
    HostCodePage,
    ConnectionCodePage,
};

// Loads all captions from the message catalogue when the first is asked for. Each ends with a blank.
class CCaptions {
public:
    const CWideString& Get(Caption caption);

private:
    std::array<CWideString, static_cast<size_t>(Caption::ConnectionCodePage) + 1> m_texts;
};

}  // namespace ov
