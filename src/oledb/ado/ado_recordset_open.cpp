// Opening a recordset, and finding the cursor to open it with.

#include <limits>
#include <span>

#include "foundation/scope.h"
#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/error_details.h"
#include "oledb/ado/recordset_statement.h"

namespace ov {

using ado::CursorLocation;
using ado::CursorType;
using ado::LockType;
using ado::Recordset;

namespace {

constexpr int32_t kDefaultCacheSize = 100;

// -1 and 3000000000 both become 100, while 0 and 500 are kept as they are.
int32_t nUsableCacheSize(int64_t rows) {
    return rows < 0 || rows > std::numeric_limits<int32_t>::max() ? kDefaultCacheSize
                                                                  : static_cast<int32_t>(rows);
}

// The result may point into `setting`, which must therefore outlive it. A type that is already set
// is the only one tried. Otherwise the server gets the whole preference list and the client just
// Static.
std::span<const CursorType> TypesToTry(const CCursorSettings& setting, CursorLocation location) {
    static constexpr CursorType kOnlyClientType = CursorType::Static;
    if (setting.type != CursorType::Unspecified)
        return {&setting.type, 1};
    if (location == CursorLocation::Server)
        return kCursorTypesByPreference;
    return {&kOnlyClientType, 1};
}

}  // namespace

CAdoRecordset::CAdoRecordset(TextView name, CAdoConnection& connection, int64_t cacheSize)
    : m_name(name), m_connection(&connection), m_cacheSize(nUsableCacheSize(cacheSize)) {}

CAdoRecordset::~CAdoRecordset() {
    // The call is qualified because the derived part of the object is already gone here. Errors
    // are swallowed, since one that left a destructor would end the process.
    bTryQuietly([this] { CAdoRecordset::Close(); });
}

bool CAdoRecordset::bOpenQuery(CRecordsetStatement& statement, int32_t maxRecords, LockType lock) {
    Prepare(&statement);
    // This is a reference to the connection's own entry, so what is learned by one recordset
    // serves the next one with the same lock type.
    CCursorSettings& setting = m_connection->GetCursors().SettingFor(lock);
    if (setting.bIsComplete())
        OpenWithSetting(maxRecords, setting);
    else
        Negotiate(maxRecords, lock);
    return m_open;
}

bool CAdoRecordset::bOpenStatement(CRecordsetStatement& statement, CursorLocation location, CursorType type) {
    Prepare(&statement);
    // No capability is checked and nothing is recorded for the connection, so this choice of
    // cursor does not affect later queries.
    OpenCursor(kNoRecordLimit, LockType::Optimistic, location, type);
    return m_open;
}

void CAdoRecordset::OpenSchemaProbe(TextView table) {
    Prepare(nullptr);
    const CCursorSettings& setting = m_connection->GetCursors().SettingFor(LockType::Optimistic);
    SetLimits(1, setting.location == CursorLocation::None ? CursorLocation::Client : setting.location);

    // An error should be about the probed table and not about the recordset's own name.
    AdoSite where = Where(1);
    where.names.file = table;
    const CWideString sql = Concat(u"SELECT * FROM ", m_connection->QuoteName(table), u" WHERE 0=1");
    // A Keyset setting is replaced by Static, while any other type is used as it is.
    const CursorType type = setting.type == CursorType::Keyset ? CursorType::Static : setting.type;
    AmendErrors([&] { OpenText(where, sql, type, LockType::Optimistic); },
                [&](CXError& error) { AddStatementTexts(error, sql, {}); });
    // Set by hand, because ReadStateBack needs a statement and a probe has none. The flag for no
    // rows is still true from the close.
    m_open = true;
}

void CAdoRecordset::Prepare(CRecordsetStatement* statement) {
    Close();
    // The reference is kept past the open, since the capability tests and the error texts ask the
    // statement later.
    m_statement = Ref<CRecordsetStatement>(statement);
    if (!m_recordset)
        CreateRecordset();
}

void CAdoRecordset::CreateRecordset() {
    // The object stays local until its cache size is set. If that fails, m_recordset is still
    // empty and the next open makes a new one.
    Ref<Recordset> recordset;
    GuardWith(
        Where(2), [&] { CheckResult(com::CreateRunningObject(ado::kRecordsetClass, recordset)); },
        [this](const ComError& failure) {
            _CXErrorModule17 error = MakeError(ErrorId::OpenRecordsetFailed, Where(2).site, OnItem{m_name});
            AddHResultDetails(error, failure.code, m_connection.Get());
            return error;
        });
    const auto setCacheSize = [&] { Call(recordset, &Recordset::put_CacheSize, m_cacheSize); };
    AmendErrors(
        [&] { Guard(Where(3), setCacheSize, ErrorId::PropertyAccessFailed, m_name); },
        [this](CXError& error) { error.AppendDebugMessage(MessageId::CacheSizeDetail, m_cacheSize); });
    m_recordset = std::move(recordset);
}

void CAdoRecordset::Close() {
    if (m_open)
        CloseRecordset();
}

// The wrapper ends up closed whatever happens. An ADO object that may still be open could never be opened
// again, so it is given up.
void CAdoRecordset::CloseRecordset() {
    // The fields go first, as they must not outlive the recordset.
    ForgetFields();
    // The object is moved out and comes back only on the last line. A throw or a lost connection
    // leaves m_recordset empty, and the next open creates another.
    Ref<Recordset> recordset = std::move(m_recordset);
    const ScopeExit forget([this] {
        m_open = m_knownOnRow = false;
        m_noRows = true;
        m_wanted = m_obtained = {};
    });
    if (m_connection->bIsLost())
        return;
    GuardOr(
        Where(4), [&] { Call(recordset, &Recordset::Close); },
        [this](const ComError& failure) {
            // Closing a connection closes its recordsets.
            if (!ado::bIsError(failure.code, ado::ErrorNumber::ObjectClosed))
                throw MakeAdoError(Where(4), failure, ErrorId::CloseRecordsetFailed);
        });
    m_recordset = std::move(recordset);
}

// A provider silently gives a weaker cursor for a query that it cannot serve otherwise, so a setting that
// has worked before is checked again.
void CAdoRecordset::OpenWithSetting(int32_t maxRecords, CCursorSettings& setting) {
    OpenCursor(maxRecords, setting.lock, setting.location, setting.type);
    // Without a result there is no cursor to check, and a forward-only statement needs no
    // navigation.
    if (!m_open || m_statement->bIsForwardOnly())
        return;
    // When the host fixed the location there is no fallback: the capabilities are only recorded,
    // once. Otherwise a cursor that is too weak is closed and the statement is opened again as
    // client and Static. The stored setting does not change, so the next query tries it first
    // again.
    if (setting.locationFixedByHost) {
        if (!setting.capabilities) {
            setting.capabilities = nGetCapabilities();
            m_connection->GetCursors().RecordCapabilities(setting);
        }
    } else if (!bHasNavigationCapabilities()) {
        CloseRecordset();
        OpenCursor(maxRecords, setting.lock, CursorLocation::Client, CursorType::Static);
    }
}

// Only a cursor that opens and cannot do enough leads to the next: a failure to open ends the search.
void CAdoRecordset::Negotiate(int32_t maxRecords, LockType lock) {
    // This is a copy, because bTryCursor may overwrite the connection's entry while TypesToTry's
    // result still points at this setting. With nothing set, the server's types are tried in order
    // of preference and then the client with Static. A set location skips the other one. Each
    // attempt opens the statement anew.
    const CCursorSettings setting = m_connection->GetCursors().SettingFor(lock);
    for (const CursorLocation location : {CursorLocation::Server, CursorLocation::Client}) {
        if (setting.location != CursorLocation::None && setting.location != location)
            continue;
        for (const CursorType type : TypesToTry(setting, location)) {
            const auto tell = [&](CXError& error) {
                error.AppendDebugMessage(MessageId::CursorAttempt, location, type, lock);
            };
            if (AmendErrors([&] { return bTryCursor(maxRecords, lock, location, type); }, tell))
                return;
        }
    }
    ThrowError(ErrorId::NoSuitableCursor, Where(5).site, OnItem{m_name}, m_connection->pszGetProvider());
}

bool CAdoRecordset::bTryCursor(int32_t maxRecords, LockType lock, CursorLocation location, CursorType type) {
    OpenCursor(maxRecords, lock, location, type);
    // Such a statement accepts any cursor, so it proves nothing about this one and nothing is
    // recorded.
    if (!m_open || m_statement->bIsForwardOnly())
        return true;
    const bool isEnough = bHasNavigationCapabilities();
    CCursorKnowledge& cursors = m_connection->GetCursors();
    // The capabilities are recorded for a weak cursor too. This must come before CloseRecordset,
    // which clears m_wanted.
    cursors.RecordCapabilities(m_wanted);
    if (isEnough)
        cursors.SettingFor(lock) = m_wanted;
    else
        CloseRecordset();
    return isEnough;
}

void CAdoRecordset::OpenCursor(int32_t maxRecords, LockType lock, CursorLocation location, CursorType type) {
    // The close after a weaker attempt gives the object up when the connection is lost, so it may
    // be missing even though Prepare made one.
    if (!m_recordset)
        CreateRecordset();
    // ADO accepts both limits only while the recordset is closed, so they are set before the open.
    SetLimits(maxRecords, location);
    // Must be set before OpenWithParameters, whose command takes the cursor type and the lock from
    // here.
    m_wanted = {lock, location, type};
    if (m_statement->nGetValueRefCount() > 0) {
        OpenWithParameters();
    } else {
        const TextView sql = m_statement->GetTextToSend(kAllTypeClasses);
        AmendErrors([&] { OpenText(Where(6), sql, type, lock); },
                    [&](CXError& error) { AddStatementTexts(error, m_statement->Describe(), sql); });
    }
    ReadStateBack();
}

void CAdoRecordset::SetLimits(int32_t maxRecords, CursorLocation location) {
    const auto setMaxRecords = [&] { Call(m_recordset, &Recordset::put_MaxRecords, maxRecords); };
    AmendErrors([&] { Guard(Where(7), setMaxRecords, ErrorId::PropertyAccessFailed, m_name); },
                [&](CXError& error) { error.AppendDebugMessage(MessageId::MaxRecordsDetail, maxRecords); });
    const auto setLocation = [&] { Call(m_recordset, &Recordset::put_CursorLocation, location); };
    Guard(Where(8), setLocation, ErrorId::OpenRecordsetFailed);
}

void CAdoRecordset::OpenText(const AdoSite& where, TextView sql, CursorType type, LockType lock) {
    const com::Variant source = com::Variant::FromText(sql);
    const com::Variant connection = m_connection->GetConnectionVariant();
    const auto open = [&] {
        Call(m_recordset, &Recordset::Open, source, connection, type, lock, ado::CommandType::Text);
    };
    Guard(where, open, ErrorId::OpenRecordsetFailed);
}

// A statement that has no result leaves the recordset closed.
void CAdoRecordset::ReadStateBack() {
    m_open = true;
    // If a step below fails, the recordset is closed and the state reset. This is done quietly, so
    // that the first error is the one the caller gets.
    ScopeExit closeOnFailure([this] { bTryQuietly([this] { CloseRecordset(); }); });

    const auto readState = [this] { return Get(m_recordset, &Recordset::get_State); };
    const ado::ObjectState state =
        AmendErrors([&] { return Guard(Where(9), readState, ErrorId::OpenRecordsetFailed); },
                    [this](CXError& error) {
                        error.AppendDebugMessage(MessageId::RecordsetStateOf,
                                                 TextView(m_statement->pszGetFinalText(nullptr)));
                    });
    m_open = state != ado::ObjectState::Closed && state != ado::ObjectState::Connecting;
    // BOF and EOF are asked only when there is a result. Both are true at once only for a
    // recordset without rows.
    m_noRows = !m_open || (bIsBOF() && bIsEOF());
    if (m_open)
        ReadObtainedCursor();
    closeOnFailure.Dismiss();
}

void CAdoRecordset::ReadObtainedCursor() {
    const auto read = [this] {
        // Without rows the lock type is not asked, and the obtained one keeps its default.
        if (!m_noRows)
            m_obtained.lock = Get(m_recordset, &Recordset::get_LockType);
        m_obtained.location = Get(m_recordset, &Recordset::get_CursorLocation);
        m_obtained.type = Get(m_recordset, &Recordset::get_CursorType);
    };
    AmendErrors([&] { Guard(Where(10), read, ErrorId::OpenRecordsetFailed); },
                [this](CXError& error) { AddStatementTexts(error, m_statement->Describe(), {}); });
}

Capabilities CAdoRecordset::nGetCapabilities() {
    if (m_obtained.capabilities)
        return *m_obtained.capabilities;
    Capabilities capabilities;
    for (const CursorOptionName& entry : kCursorOptions) {
        const auto ask = [&] { return Get(m_recordset, &Recordset::Supports, entry.option) != 0; };
        if (AmendErrors(
                [&] { return Guard(Where(11), ask, ErrorId::OpenRecordsetFailed); },
                [&](CXError& error) { error.AppendDebugMessage(MessageId::SupportsOption, entry.option); }))
            capabilities |= entry.option;
    }
    // Stored only after every option has answered, so a failure midway leaves no partial set
    // behind. Closing clears it, and the next open asks again.
    m_obtained.capabilities = capabilities;
    return capabilities;
}

Capabilities CAdoRecordset::nGetCapabilitiesQuiet() noexcept {
    // A schema probe has no statement, hence the test for null. When nothing could be learned, the
    // answer is the empty set, and both bSupports tests then say false.
    if (!m_obtained.capabilities && !(m_statement && m_statement->bIsForwardOnly()))
        bTryQuietly([this] { nGetCapabilities(); });
    return m_obtained.capabilities.value_or(Capabilities());
}

bool CAdoRecordset::bHasNavigationCapabilities() {
    const Capabilities capabilities = nGetCapabilities();
    // bTryCursor relies on this side effect: it hands m_wanted, with these capabilities, to the
    // connection.
    m_wanted.capabilities = capabilities;
    return capabilities.bHas(kNavigationCapabilities);
}

CWideString CAdoRecordset::FormatState() const {
    return Format(u"\r\n[Current Recordset parameters]\r\nWanted = %s\r\nGot = %s",
                  FormatCursorSettings(m_wanted), FormatCursorSettings(m_obtained));
}

}  // namespace ov
