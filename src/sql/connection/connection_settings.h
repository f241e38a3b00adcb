// The module's own settings, which the host gives among the provider's in its extended information.
#pragma once

#include <cstdint>

#include "foundation/text/wide_string.h"
#include "framework/ports/connection.h"

namespace ov {

enum class CursorLocationSetting { Default, Client, Server };

struct ConnectionSettings {
    static constexpr int32_t kNotGiven = -1;

    // A setting that the text leaves out is taken from the description, where that has one.
    static ConnectionSettings Read(IConnectionDescription& description);

    CWideString extendedInfo;  // what is left for the provider; it may hold a password
    int32_t connectionTimeout = kNotGiven;
    int32_t commandTimeout = kNotGiven;
    int32_t lockTimeout = kNotGiven;
    int64_t cacheSize = IConnection::kAutomaticCacheSize;
    CursorLocationSetting cursorLocation = CursorLocationSetting::Default;
    int32_t unicodeSupport = 1;
    CWideString recordLock;  // a hint such as WITH (ROWLOCK), written after each table that is read
    CWideString clientVersion;
    CWideString clientLibrary;
};

}  // namespace ov
