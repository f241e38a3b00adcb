/*
 * Separates the module's own options from the provider's in the extended information that the host
 * gives. Read copies that text into the settings and takes one key after another out of the copy,
 * so what remains at the end is what the provider gets. A number or cursor location missing from
 * the text falls back to the description or to the default of its field.
 */
#include "sql/connection/connection_settings.h"

#include <algorithm>

#include "foundation/host/host_services.h"
#include "foundation/text/number_text.h"
#include "foundation/text/option_text.h"
#include "ov/flags.h"
#include "ov/host_objects.h"

namespace ov {

namespace {

// A key that is absent and a key with an empty value both give empty text, so the callers treat
// them alike.
CWideString TakeText(CWideString& options, TextView key) {
    return ExtractOption(options, key).value_or(CWideString());
}

int32_t nTakeNumber(CWideString& options, TextView key, int32_t fallback) {
    const CWideString text = TakeText(options, key);
    if (text.bIsEmpty())
        return fallback;
    // Clamped before the cast, so that 3000000000 becomes 2147483647 and does not wrap to a
    // negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(nTextToInt64(text), INT32_MIN, INT32_MAX));
}

// A setting in the text overrides the host's flags, even when it is neither word and so gives
// Default. Among the flags the server wins if both are set.
CursorLocationSetting eCursorLocation(TextView setting, Flags<ConnectionOption> hostOptions) {
    if (setting.empty() ? hostOptions.bHas(ConnectionOption::ServerCursor) : bEqualNoCase(setting, u"SERVER"))
        return CursorLocationSetting::Server;
    if (setting.empty() ? hostOptions.bHas(ConnectionOption::ClientCursor) : bEqualNoCase(setting, u"CLIENT"))
        return CursorLocationSetting::Client;
    return CursorLocationSetting::Default;
}

}  // namespace

ConnectionSettings ConnectionSettings::Read(IConnectionDescription& description) {
    ConnectionSettings settings;
    // A reference, so each key taken below also disappears from the settings' own text.
    CWideString& options = settings.extendedInfo;
    options = description.pszGetExtendedInfo();

    settings.connectionTimeout =
        nTakeNumber(options, u"OV Connection Timeout", description.nGetConnectionTimeout());
    settings.commandTimeout = nTakeNumber(options, u"OV Command Timeout", description.nGetCommandTimeout());
    settings.lockTimeout = nTakeNumber(options, u"OV Lock Timeout", kNotGiven);

    // The description is asked for a cache size just from the interface kind that has one; before
    // that the automatic size stays.
    if (const CWideString size = TakeText(options, u"OV Cache Size"); !size.bIsEmpty())
        settings.cacheSize = nTextToInt64(size);
    else if (description.nGetInterfaceKind() >= IConnectionDescription::kFirstKindWithCacheSize)
        settings.cacheSize = description.nGetCacheSize();

    const auto hostOptions = Flags<ConnectionOption>::FromBits(description.nGetOptionFlags());
    settings.cursorLocation = eCursorLocation(TakeText(options, u"OV Cursor Location"), hostOptions);
    settings.unicodeSupport = nTakeNumber(options, u"OV Unicode Support", settings.unicodeSupport);
    settings.recordLock = TakeText(options, u"OV RECORD LOCK");
    settings.clientVersion = TakeText(options, u"OV CLIENT VERSION");
    settings.clientLibrary = TakeText(options, u"OV CLIENT LIBRARY");
    return settings;
}

}  // namespace ov
