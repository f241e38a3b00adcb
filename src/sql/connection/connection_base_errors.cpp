// What a connection says about itself in an error.
#include "foundation/text/code_pages.h"
#include "foundation/text/number_text.h"
#include "foundation/values/typed_value.h"
#include "framework/driver/driver.h"
#include "sql/connection/connection_base.h"

namespace ov {

namespace {

// Each of these gives the empty text for what was not set.

CWideString TimeoutText(int32_t seconds) {
    // A timeout of 0 is a given value and is written as 0; just kNotGiven leaves the text empty.
    return seconds == ConnectionSettings::kNotGiven ? CWideString() : Int64ToText(seconds);
}

CWideString CodePageText(CodePage codePage) {
    switch (codePage) {
        case kDefaultCodePage: return {};
        case kWideCodePage: return u"UTF-16";
        case kCodePageUtf8: return u"UTF-8";
        default: return Int64ToText(codePage);
    }
}

TextView CursorLocationText(CursorLocationSetting location) {
    switch (location) {
        case CursorLocationSetting::Client: return u"Client";
        case CursorLocationSetting::Server: return u"Server";
        case CursorLocationSetting::Default: break;
    }
    return {};
}

}  // namespace

// Without a driver a temporary CCaptions supplies the text, so an error raised that early still
// has its captions. The result is a value and does not depend on that temporary.
CWideString CConnectionBase::GetCaption(Caption caption) const {
    return m_driver ? m_driver->GetCaption(caption) : CCaptions().Get(caption);
}

// Collects the password together with the three texts that may carry one among their options. The
// extended information comes from the description, not from what ConnectionSettings::Read has left
// over.
CConnectionPasswords CConnectionBase::GetPasswords() const {
    return CConnectionPasswords(pszGetPassword(),
                                {pszGetDataSource(), pszGetProvider(), m_description->pszGetExtendedInfo()});
}

void CConnectionBase::AddInfoToError(CXError& error) {
    if (!m_clientInfo.bIsEmpty())
        error.SetInfo(InfoField::ClientInfo, m_clientInfo);
    if (!m_serverInfo.bIsEmpty())
        error.SetInfo(InfoField::ServerInfo, m_serverInfo);

    // Collected before the first line is added, because the provider, user, data source and
    // database lines below are each passed through it.
    const CConnectionPasswords passwords = GetPasswords();
    // An empty value adds no line, not even its caption. The text functions above rely on this to
    // leave out what was not set.
    const auto Add = [&](Caption caption, TextView value) {
        if (!value.empty())
            error.bAppendDebugText(GetCaption(caption) + value);
    };
    Add(Caption::NativeLibrary, m_nativeLibrary);
    // The provider and the data source may each be a whole connection string.
    Add(Caption::Provider, passwords.ConcealOptions(pszGetProvider()));
    // A user name is a plain value and not a list of options, hence Conceal and not
    // ConcealOptions; the same holds for the database.
    Add(Caption::User, passwords.Conceal(pszGetUserName()));
    Add(Caption::DataSource, passwords.ConcealOptions(pszGetDataSource()));
    Add(Caption::Database, passwords.Conceal(pszGetInitialCatalog()));
    Add(Caption::ConnectionTimeout, TimeoutText(m_settings.connectionTimeout));
    Add(Caption::CommandTimeout, TimeoutText(m_settings.commandTimeout));
    Add(Caption::LockTimeout, TimeoutText(m_settings.lockTimeout));
    Add(Caption::CursorPosition, CursorLocationText(m_settings.cursorLocation));
    Add(Caption::Unicode, Int64ToText(m_settings.unicodeSupport));
    Add(Caption::HostCodePage, CodePageText(m_hostCodePage));
    Add(Caption::ConnectionCodePage, CodePageText(m_sqlCodePage));
    Add(Caption::LockTag, m_settings.recordLock);
}

// Having nothing to list counts as success: the list becomes empty text and errors stays
// untouched.
bool CConnectionBase::bListProviderTypes(CTypedValue& list, CErrorContext* /*errors*/) {
    list.SetText({});
    return true;
}

// Reports that this is not supported, with the table as the item concerned, and leaves the report
// argument as it was.
bool CConnectionBase::bDumpCapabilities(CTypedValue& /*report*/, TextView table, uint32_t /*options*/,
                                        CErrorContext* errors) {
    return bReport({errors, this, ErrorKind::NotSupported}, ErrorId::NotSupported,
                   Site{SourceFile::ConnectionBase, 3}, OnItem{table});
}

}  // namespace ov
