// A connection's life, its transactions, and the SQL that it runs for itself.
#include "sql/connection/connection_base.h"

#include <algorithm>
#include <utility>

#include "foundation/host/host_services.h"
#include "foundation/text/number_text.h"
#include "foundation/text/option_text.h"
#include "foundation/text/text_helpers.h"
#include "framework/driver/driver.h"
#include "framework/record/item_value_buffer.h"
#include "sql/connection/dialect.h"
#include "sql/connection/transaction_node.h"
#include "sql/connection/type_name_map.h"

namespace ov {

namespace {

using ConnectionSite = SiteIn<SourceFile::ConnectionBase>;

int32_t gnLastConnectionId = 0;  // under the module lock
// Whether the text is one name and then only words, as in "orders IN EXCLUSIVE MODE".
bool bIsTableWithLockMode(TextView text, IdentifierQuotes quotes) {
    // In "orders IN EXCLUSIVE MODE" the name takes 6 characters and the rest must start with white
    // space. A semicolon, quote or bracket after the name is refused, because bLockTable puts the
    // text into its statement as it stands.
    text = TrimLeadingWhiteSpace(text);
    const size_t nameLength = nIdentifierLength(text, quotes);
    const TextView mode = text.substr(nameLength);
    if (nameLength == 0 || (!mode.empty() && !bIsWhiteSpace(mode.front())))
        return false;
    return std::all_of(mode.begin(), mode.end(), [](char16_t c) {
        return bIsAsciiLetter(c) || bIsDigit(c) || c == u'_' || bIsWhiteSpace(c);
    });
}

}  // namespace

CConnectionBase::CConnectionBase(TextView name, IConnectionDescription& description, int32_t sqlCodePage)
    : m_id(++gnLastConnectionId),
      m_name(name),
      m_description(&description),
      m_settings(ConnectionSettings::Read(description)),
      m_hostCodePage(ov::nGetHostCodePage()),
      m_sqlCodePage(sqlCodePage),
      m_dialect(&DialectOfUnknownDatabase()) {}

// Defined here, where CTransactionNode and CSqlTypeNameMap are complete; the header only declares
// them, and the unique_ptr members must be able to delete them.
CConnectionBase::~CConnectionBase() = default;

TextView CConnectionBase::pszGetInitialCatalog() const {
    // The extended info wins over the provider text, and the database name is the last resort. The
    // first answer that is not empty is kept for good; while all are empty, each call searches
    // again.
    for (const TextView options : {pszGetExtendedInfo(), pszGetProvider()}) {
        if (m_initialCatalog.bIsEmpty())
            m_initialCatalog = ReadOption(options, u"Initial Catalog").value_or(CWideString());
    }
    if (m_initialCatalog.bIsEmpty())
        m_initialCatalog = pszGetDatabaseName();
    return m_initialCatalog;
}

TextView CConnectionBase::pszGetHostCatalogText(TextView catalog) const {
    // The host may answer with its argument, which must then outlive the call.
    m_catalogArgument = catalog;
    return m_description->pszGetCatalogText(m_catalogArgument.pszGetText());
}

void CConnectionBase::SetQuoteChars(TextView prefix, TextView suffix) {
    m_quotePrefix = prefix;
    m_quoteSuffix = suffix;
}

void CConnectionBase::SetBinaryLiteralAffixes(TextView prefix, TextView suffix) {
    m_binaryPrefix = prefix;
    m_binarySuffix = suffix;
}

void CConnectionBase::SetServerInfo(TextView text) {
    m_serverInfo = text;
    // The parts are views into m_serverInfo, so the text is stored before it is split. "12.1.4"
    // gives 12, 1 and 4. A part that is missing or does not begin with a digit takes its default:
    // "v9.2" gives -1, 2 and 0.
    const std::vector<TextView> parts = SplitText(m_serverInfo, u".");
    const auto nPart = [&](size_t index, int32_t missing) {
        const TextView part = index < parts.size() ? TrimLeadingWhiteSpace(parts[index]) : TextView();
        return !part.empty() && bIsDigit(part.front()) ? static_cast<int32_t>(nTextToInt64(part)) : missing;
    };
    m_serverVersion = {nPart(0, ServerVersion().majorNumber), nPart(1, 0), nPart(2, 0)};
}

void CConnectionBase::SetClientInfo(TextView text, TextView nativeLibrary) {
    m_clientInfo = text;
    m_nativeLibrary = nativeLibrary;
}

bool CConnectionBase::bInTransaction() const {
    return m_transactions && m_transactions->bIsActive();
}

bool CConnectionBase::bBeginTransaction(TextView name, CErrorContext* errors) {
    // The connection is opened on demand, before the node that will run its SQL is made. The node
    // then stays for later transactions.
    if (!bOpen(errors))
        return false;
    if (!m_transactions)
        m_transactions = std::make_unique<CTransactionNode>(*this);
    return m_transactions->bBegin(name, errors);
}

bool CConnectionBase::bCommitTransaction(TextView name, CErrorContext* errors) {
    // No begin has ever been tried on this connection, so there is no node to ask.
    if (!m_transactions)
        return bReport({errors, this}, ErrorId::NoSuchTransaction, ConnectionSite{1}, name);
    return bEndTransaction(m_transactions->bCommit(name, errors));
}

bool CConnectionBase::bRollbackTransaction(TextView name, CErrorContext* errors) {
    if (!m_transactions)
        return bReport({errors, this}, ErrorId::NoSuchTransaction, ConnectionSite{2}, name);
    return bEndTransaction(m_transactions->bRollback(name, errors));
}

bool CConnectionBase::bEndTransaction(bool ended) {
    // The node has already done its work when this runs, so the hook sees the state after the
    // commit or rollback. After a failure the hook is left out.
    if (ended)
        OnTransactionEnd();
    return ended;
}

IDriverPort* CConnectionBase::pGetDriver() const {
    // The conversion to the port needs the complete driver class, which the header only declares.
    // Null until SetDriver has been called.
    return m_driver;
}

bool CConnectionBase::bLockTable(TextView table, CErrorContext* errors) {
    if (!bIsTableWithLockMode(table, GetQuotes())) {
        CXError error = MakeError(ErrorId::InvalidValue, ConnectionSite{4}, OnItem{table});
        error.bAppendDebugText(
            u"A lock takes the name of one table, which only the words of a mode may follow.");
        return bReport({errors, this}, error);
    }
    // Gives, for example, LOCK TABLE orders IN EXCLUSIVE MODE.
    return bExecuteSql(Concat(u"LOCK TABLE ", table), errors);
}

bool CConnectionBase::bLockForUpdate(TextView query, CErrorContext* errors) {
    // After a final comment the clause would be part of it, and nothing would be locked.
    const std::vector<SqlToken> tokens = ScanOutermost(query, GetLexicon());
    // Cutting behind the last token turns "SELECT id FROM t -- all" into its first 16 characters,
    // and the clause follows them. A query without tokens is passed on uncut.
    const TextView statement = tokens.empty() ? query : TextView(query.substr(0, tokens.back().nEnd()));
    return bExecuteSql(Concat(statement, u" FOR UPDATE"), errors);
}

}  // namespace ov
