/*
 * Carries one ADO connection from creation through opening and transactions to its close. Connect
 * relies on ConnectKeepError, which creates the ADO object if needed, opens it and then reads the
 * provider's literals. The flags m_created, m_open and m_lost decide which of these steps still
 * run; m_created outlives Close, so a later connect reuses the configured object. Failures become
 * module errors that show only the masked data source and provider.
 */
#include "oledb/ado/ado_connection.h"

#include "oledb/ado/guard.h"

namespace ov {

using ado::Connection;

// The order of the members matters: the traits and passwords are made from m_parameters, since the
// argument has been moved from, and the masked texts need m_passwords.
CAdoConnection::CAdoConnection(ConnectionParameters parameters)
    : m_parameters(std::move(parameters)),
      m_traits(ResolveParameters(m_parameters)),
      m_passwords(m_parameters.password.value_or(CWideString()),
                  {m_parameters.dataSource, m_parameters.provider, m_parameters.extendedProperties}),
      m_shownDataSource(m_passwords.ConcealOptions(m_parameters.dataSource)),
      m_shownProvider(m_passwords.ConcealOptions(m_parameters.provider)),
      m_conversionTypes(m_traits.quirks.conversionTypes) {
    if (m_traits.quirks.staticClientCursor)
        m_cursors.SetCursorSettings(
            {.location = ado::CursorLocation::Client, .type = ado::CursorType::Static});
}

CAdoConnection::~CAdoConnection() {
    // Close can throw, and an exception must not leave a destructor.
    bTryQuietly([this] { Close(); });
}

AdoSite CAdoConnection::Where(uint32_t site) {
    return {this, {SourceFile::AdoConnection, site}};
}

void CAdoConnection::CreateAdoObject() {
    // A thread that the host has put into another kind of apartment can use ADO all the same.
    const com::HResult started = com::CoInitialize();
    if (com::bFailed(started) && started != com::kChangedMode) {
        _CXErrorModule17 error =
            MakeSystemError(Where(1), started, ErrorId::ConnectFailed, m_shownDataSource, m_shownProvider);
        error.AppendDebugMessage(MessageId::ComInitFailed);
        throw _CXErrorModule17(std::move(error));
    }
    m_connection = pCreateObject<Connection>(Where(2), ado::kConnectionClass, ErrorId::ConnectFailed,
                                             m_shownDataSource, m_shownProvider);

    const auto configure = [this] {
        const ado::ConnectMode access = m_parameters.access;
        // Any other access mode is left unset, so ADO keeps its own default; the time-outs below
        // follow the same rule.
        if (access == ado::ConnectMode::Read || access == ado::ConnectMode::ReadWrite)
            Call(m_connection, &Connection::put_Mode, access);
        if (m_parameters.connectionTimeout != ConnectionParameters::kProviderTimeout)
            Call(m_connection, &Connection::put_ConnectionTimeout, m_parameters.connectionTimeout);
        if (m_parameters.commandTimeout != ConnectionParameters::kProviderTimeout)
            Call(m_connection, &Connection::put_CommandTimeout, m_parameters.commandTimeout);
    };
    Guard(Where(3), configure, ErrorId::ConnectFailed, m_shownDataSource, m_shownProvider);
    // Set last: if creation or configuration throws, the next connect starts again with a new
    // object instead of using a half-configured one.
    m_created = true;
}

std::optional<ComError> CAdoConnection::ConnectKeepError() {
    // Tested before m_open, because MarkLost leaves m_open set and a lost connection would
    // otherwise pass for an open one.
    if (m_lost)
        ThrowLostConnectionError(Where(4));
    if (m_open)
        return {};
    if (!m_created)
        CreateAdoObject();

    const com::Bstr text(GetConnectionString().View());
    const com::Bstr none(u"");
    std::optional<ComError> refusal;
    // The handler stores the failure instead of throwing it, so the caller can inspect the refusal
    // first; an empty result means that the connection is open.
    GuardOr(
        Where(4).WithoutLocaleReset(),
        [&] {
            Call(m_connection, &Connection::Open, text.Get(), none.Get(), none.Get(),
                 ado::kOptionUnspecified);
        },
        [&](const ComError& failure) { refusal = failure; });
    if (!refusal) {
        m_open = true;
        // Reading the literals needs an open connection. A provider that refuses the rowset is
        // still connected, since ReadLiterals ignores that failure.
        ReadLiterals();
    }
    return refusal;
}

void CAdoConnection::Connect() {
    if (const std::optional<ComError> refusal = ConnectKeepError())
        ThrowConnectFailure(*refusal, Where(5).site);
}

void CAdoConnection::ThrowConnectFailure(const ComError& refusal, Site site) {
    throw MakeAdoError({this, site}, refusal, ErrorId::ConnectFailed, m_shownDataSource, m_shownProvider);
}

void CAdoConnection::Close() {
    const auto close = [this] { Call(m_connection, &Connection::Close); };
    if (m_open && !m_lost)
        Guard(Where(6), close, ErrorId::DisconnectFailed, m_shownDataSource, m_shownProvider);
    // Not reached when the provider's close throws, so m_open stays true and the destructor tries
    // once more. A lost connection skips the call and is simply marked closed.
    m_open = false;
}

// No transaction survives its link. When the call's own failure shows the link broken, the host is told that
// first, and the provider's account follows.
template <class Calls>
void CAdoConnection::TransactionCall(uint32_t site, Calls calls, ErrorId id) {
    const AdoSite where = Where(site);
    // For a commit that breaks the link, the outer error is the lost connection and the
    // CommitFailed error is nested in it; with the link intact, CommitFailed is thrown alone.
    GuardWith(where, calls, [&](const ComError& failure) {
        _CXErrorModule17 error = MakeAdoError(where, failure, id, m_shownDataSource);
        // The guard lets no call through on a connection that was lost already: this failure lost it.
        if (!m_lost)
            return error;
        _CXErrorModule17 lost = MakeLostConnectionError(where);
        lost.AddNestedCopy(error);
        return lost;
    });
}

// ADO answers the nesting level of the new transaction, which is why this goes through Get; the
// level is not used.
void CAdoConnection::BeginTrans() {
    TransactionCall(
        7, [this] { Get(m_connection, &Connection::BeginTrans); }, ErrorId::BeginTransactionFailed);
}

void CAdoConnection::CommitTrans() {
    TransactionCall(
        8, [this] { Call(m_connection, &Connection::CommitTrans); }, ErrorId::CommitFailed);
}

void CAdoConnection::RollbackTrans() {
    TransactionCall(
        9, [this] { Call(m_connection, &Connection::RollbackTrans); }, ErrorId::RollbackFailed);
}

// A failure here is described without the connection, whose errors would otherwise be asked for again.
template <class Calls>
auto CAdoConnection::ReadErrors(uint32_t site, Calls calls) {
    const AdoSite where = Where(site);
    // The result type follows the callback, so the same guard serves both the count and a single
    // error.
    return GuardWith(
        where, [&] { return calls(Get(m_connection, &Connection::get_Errors)); },
        [&](const ComError& failure) {
            return MakeAdoError({nullptr, where.site}, failure, ErrorId::ConnectFailed, m_shownDataSource,
                                m_shownProvider);
        });
}

int32_t CAdoConnection::nGetErrorCount() {
    return ReadErrors(10, [](const Ref<ado::Errors>& errors) { return nGetCount(errors); });
}

// Indexes run from 0 to nGetErrorCount() - 1. A new failure in ADO replaces the collection, so
// count and items should be read with no other provider call between them.
Ref<ado::Error> CAdoConnection::pGetError(int32_t index) {
    return ReadErrors(11, [&](const Ref<ado::Errors>& errors) { return GetItem(errors, index); });
}

// Both sets grow here, but m_conversionTypes began with the types known from the provider's
// quirks. If those held Boolean and DateTime is refused, the first set has both and the learned
// set has DateTime only.
void CAdoConnection::AddConversionType(TypeClass refused) {
    m_conversionTypes |= refused;
    m_learnedConversionTypes |= refused;
}

}  // namespace ov
