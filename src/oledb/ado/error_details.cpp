#include "oledb/ado/error_details.h"

#include <optional>

#include "foundation/text/number_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/values/value_dump.h"
#include "foundation/values/variant_conversion.h"
#include "oledb/ado/guard.h"
#include "platform/registry.h"

namespace ov {

namespace {

constexpr TextView kDataAccessKey = u"Software\\Microsoft\\DataAccess";
constexpr size_t kMaxVersionBytes = 100;
constexpr TextView kNoVersion = u"0";
constexpr TextView kOldestGoodVersion = u"2.6";

// A property that cannot be read is only a line less in the report.
template <class Object, class Method>
auto TryGet(const Ref<Object>& object, Method method) {
    std::optional<decltype(Get(object, method))> value;
    bTryQuietly([&] { value = Get(object, method); });
    return value;
}

// "Label = value" lines, leaving out the texts that are empty and the numbers that are 0. The texts are
// the provider's, which may repeat what it was given: the connection's passwords are masked in them.
class ErrorLines {
public:
    explicit ErrorLines(const CAdoConnection* connection) : m_connection(connection) {}

    void AddText(TextView label, const std::optional<CWideString>& text) {
        if (text && !text->bIsEmpty())
            m_text += Format(u"\t%s = %s\r\n", label, Shown(*text));
    }

    void AddNumber(TextView label, std::optional<int32_t> number) {
        if (number.value_or(0) != 0)
            m_text += Format(u"\t%s = %d (0x%x)\r\n", label, *number, static_cast<uint32_t>(*number));
    }

    void AddErrorInfo(const Ref<com::IErrorInfo>& info) {
        if (!info)
            return;
        AddText(u"Description", TryGet(info, &com::IErrorInfo::GetDescription));
        AddText(u"Source", TryGet(info, &com::IErrorInfo::GetSource));
        AddText(u"Help File", TryGet(info, &com::IErrorInfo::GetHelpFile));
        AddNumber(u"Help Context", TryGet(info, &com::IErrorInfo::GetHelpContext));
    }

    void AddThreadErrorInfo() {
        const Ref<com::IErrorInfo> info = com::TakeErrorInfo();
        if (!info)
            return;
        const com::Guid interfaceId = TryGet(info, &com::IErrorInfo::GetGUID).value_or(com::Guid{});
        if (interfaceId != com::Guid{})
            AddText(u"GUID", FormatGuidHex(interfaceId));
        AddErrorInfo(info);
    }

    void AddGap() { m_text += u"\r\n\r\n"; }
    const CWideString& GetText() const { return m_text; }

    CWideString Shown(TextView text) const {
        return m_connection ? m_connection->ConcealPasswords(text) : CWideString(text);
    }

private:
    const CAdoConnection* m_connection;
    CWideString m_text;
};

// What the connection's Errors collection holds, read whole before any of it goes into the error.
struct AdoErrorsAccount {
    explicit AdoErrorsAccount(const CAdoConnection* connection) : lines(connection) {}

    ErrorLines lines;
    std::optional<int32_t> baseCode;  // the first native number that is not 0, else 0
    std::optional<CWideString> description;
    std::optional<CWideString> state;
};

void AddAdoError(AdoErrorsAccount& account, const Ref<ado::Error>& source, bool isFirst) {
    const auto description = TryGet(source, &ado::Error::get_Description);
    const auto state = TryGet(source, &ado::Error::get_SQLState);
    const auto nativeCode = TryGet(source, &ado::Error::get_NativeError);

    ErrorLines& lines = account.lines;
    lines.AddText(u"Description", description);
    lines.AddText(u"Source", TryGet(source, &ado::Error::get_Source));
    lines.AddText(u"Help File", TryGet(source, &ado::Error::get_HelpFile));
    lines.AddNumber(u"Help Context", TryGet(source, &ado::Error::get_HelpContext));
    lines.AddText(u"SQL State", state);
    lines.AddNumber(u"Error Number", TryGet(source, &ado::Error::get_Number));
    lines.AddNumber(u"Native Error Number", nativeCode);

    if (nativeCode && account.baseCode.value_or(0) == 0)
        account.baseCode = nativeCode;
    if (isFirst && description)
        account.description = lines.Shown(*description);
    if (isFirst && state)
        account.state = state;
}

// Empty when the collection holds no error, and also when it cannot be read: the failing call's own
// account must then stand, not the failure of asking for more.
std::optional<AdoErrorsAccount> ReadAdoErrors(CAdoConnection* connection) {
    if (!connection || !connection->bIsCreated())
        return {};
    std::optional<AdoErrorsAccount> account;
    try {
        const int32_t count = connection->nGetErrorCount();
        if (count < 1)
            return {};
        account.emplace(connection);
        for (int32_t index = 0; index < count; ++index) {
            if (index > 0)
                account->lines.AddGap();
            AddAdoError(*account, connection->pGetError(index), index == 0);
        }
    } catch (const _CXErrorModule17&) {
        return {};
    }
    return account;
}

bool bAddAdoErrors(CXError& error, CAdoConnection* connection) {
    const std::optional<AdoErrorsAccount> account = ReadAdoErrors(connection);
    if (!account)
        return false;
    if (account->baseCode && error.nGetInfo(InfoField::BaseCode) == 0)
        error.SetInfo(InfoField::BaseCode, *account->baseCode);
    if (account->description)
        error.SetInfo(InfoField::OdbcDescription, *account->description);
    if (account->state)
        error.SetInfo(InfoField::OdbcCode, *account->state);
    error.SetSystemMessage(account->lines.GetText());
    return true;
}

// Empty when the system does not even have the key.
CWideString ReadDataAccessVersion() {
    std::u16string version;
    const platform::RegistryResult result = platform::eReadRegistryText(
        platform::RegistryRoot::LocalMachine, kDataAccessKey, u"FullInstallVer", kMaxVersionBytes, version);
    return result == platform::RegistryResult::NoValue ? kNoVersion : TextView(version);
}

}  // namespace

void AddComErrorDetails(CXError& error, CAdoConnection* connection, const ComError& failure) {
    error.SetInfo(InfoField::AdoCode, failure.code);
    if (bAddAdoErrors(error, connection))
        return;
    ErrorLines lines(connection);
    lines.AddErrorInfo(failure.info);
    lines.AddNumber(u"Error Number", failure.code);
    lines.AddThreadErrorInfo();
    error.SetSystemMessage(lines.GetText());
}

void AddHResultDetails(CXError& error, com::HResult code, CAdoConnection* connection) {
    error.SetInfo(InfoField::AdoCode, code);
    if (bAddAdoErrors(error, connection))
        return;
    ErrorLines lines(connection);
    lines.AddThreadErrorInfo();
    if (lines.GetText().bIsEmpty())
        SetHResultError(error, code);
    else
        error.SetSystemMessage(lines.GetText());
}

void SetHResultError(CXError& error, com::HResult code) {
    error.SetSystemError(static_cast<uint32_t>(code));
    error.SetInfo(InfoField::AdoCode, code);
}

void AddStatementTexts(CXError& error, TextView description, TextView sent) {
    if (!description.empty() && description != sent) {
        error.AppendDebugMessage(MessageId::OriginalStatement);
        error.bAppendDebugText(description);
    }
    error.bAppendDebugText(sent);
}

void AddDataAccessNote(CXError& error) {
    const CWideString version = ReadDataAccessVersion();
    if (version == kNoVersion)
        error.InsertMessage(MessageId::DataAccessMissing);
    else if (bIsVersionBelow(version, kOldestGoodVersion))
        error.InsertMessage(MessageId::DataAccessTooOld, version);
    error.AppendDebugMessage(MessageId::DataAccessVersion, version);
}

bool bIsVersionBelow(TextView version, TextView minimum) {
    // The second part is a decimal fraction: 2.53 came before 2.6, which calls itself 2.60.
    const auto rank = [](TextView text) {
        const std::vector<TextView> parts = SplitText(text, u".");
        return std::pair(nTextToInt64(text), parts.size() > 1 ? dTextToDouble(Concat(u"0.", parts[1])) : 0.0);
    };
    return rank(version) < rank(minimum);
}

CWideString VariantToText(const com::VARIANT& value, size_t maxLength) {
    CTypedValue typed;
    if (nVariantToTypedValue(value, typed) != ResultCode::Ok)
        return u"Variant conversion failed";
    CWideString text = DumpTypedValue(typed);
    text.Truncate(maxLength);
    return text;
}

}  // namespace ov
