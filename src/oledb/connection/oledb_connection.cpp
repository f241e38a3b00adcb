/*
 * Carries out a connection's operations through ADO and turns what the wrappers throw into a false
 * result with an error in the caller's context. The constructor makes the ADO object from the
 * connection's description, so that its quirks can be asked for before anything is open. Opening
 * connects that object and takes over its dialect, and transactions and statements then go through
 * the same object. The capability report finds a table by way of a catalog when none is named,
 * runs a query over it and only then writes out what ADO can tell.
 */
#include "oledb/connection/oledb_connection.h"

#include "foundation/time/date_time.h"
#include "foundation/values/typed_value.h"
#include "framework/services/error_context.h"
#include "framework/services/text_result.h"
#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/ado_types.h"
#include "oledb/ado/error_details.h"
#include "oledb/ado/variant_value_buffer.h"
#include "oledb/adox/adox_table.h"
#include "oledb/connection/adox_catalog_ex.h"
#include "oledb/connection/oledb_sql_statement.h"

namespace ov {

namespace {

using Here = SiteIn<SourceFile::OleDbConnection>;

// What the host's option bits ask for. Of several bits in one table the first counts.
template <class Choice>
struct OptionBit {
    ConnectionOption bit;
    Choice choice;
};

// The search goes in table order: with both bits set the cursor is on the server.
constexpr OptionBit<ado::CursorLocation> kLocationBits[] = {
    {ConnectionOption::ServerCursor, ado::CursorLocation::Server},
    {ConnectionOption::ClientCursor, ado::CursorLocation::Client},
};
// The order of the rows ranks the types, not the values of the bits: with the static and the
// keyset bit both set the result is Static.
constexpr OptionBit<ado::CursorType> kCursorTypeBits[] = {
    {ConnectionOption::ForwardOnlyCursor, ado::CursorType::ForwardOnly},
    {ConnectionOption::StaticCursor, ado::CursorType::Static},
    {ConnectionOption::KeysetCursor, ado::CursorType::Keyset},
    {ConnectionOption::DynamicCursor, ado::CursorType::Dynamic},
};
constexpr OptionBit<ado::LockType> kLockBits[] = {
    {ConnectionOption::OptimisticLock, ado::LockType::Optimistic},
    {ConnectionOption::PessimisticLock, ado::LockType::Pessimistic},
    {ConnectionOption::ReadOnlyLock, ado::LockType::ReadOnly},
};

// The fallback belongs to the caller, so one table serves two defaults: without a lock bit the
// constructor gets Unspecified and the capability report Optimistic.
template <class Choice, size_t Count>
Choice eChoose(const OptionBit<Choice> (&table)[Count], uint32_t options, Choice otherwise) {
    for (const OptionBit<Choice>& entry : table) {
        if (options & static_cast<uint32_t>(entry.bit))
            return entry.choice;
    }
    return otherwise;
}

// Keeps a null apart from an empty text: null becomes nullopt, while an empty user name or
// password still counts as given.
std::optional<CWideString> IfGiven(const char16_t* text) {
    return text ? std::optional<CWideString>(text) : std::nullopt;
}

}  // namespace

COleDbConnection::COleDbConnection(TextView name, IConnectionDescription& description)
    : CConnectionBase(name, description, kWideCodePage), m_ado(MakeRef<CAdoConnection>(GetParameters())) {
    // Without any option bit the cursor settings stay as the ADO object has them. One bit is
    // enough to replace them all: ClientCursor alone also sets the lock and the type, both to
    // Unspecified.
    if (const uint32_t options = nGetOptionFlags()) {
        m_ado->GetCursors().SetCursorSettings({
            .lock = eChoose(kLockBits, options, ado::LockType::Unspecified),
            .location = eChoose(kLocationBits, options, ado::CursorLocation::None),
            .type = eChoose(kCursorTypeBits, options, ado::CursorType::Unspecified),
            .locationFixedByHost = true,
        });
    }
}

Ref<IStatement> COleDbConnection::pNewSqlStatement() {
    return MakeRef<COleDbSqlStatement>(*this);
}

Ref<CItemValueBuffer> COleDbConnection::pNewValueBuffer() {
    return MakeRef<CVariantValueBuffer>(this);
}

// Runs in the constructor's initializer list, before m_ado exists, so it may read only what the
// base class already holds.
ConnectionParameters COleDbConnection::GetParameters() const {
    return {
        .provider = pszGetProvider(),
        .dataSource = pszGetDataSource(),
        .initialCatalog = pszGetInitialCatalog(),
        .extendedProperties = pszGetExtendedInfo(),
        .user = IfGiven(GetDescription().pszGetUserName()),
        .password = IfGiven(GetDescription().pszGetPassword()),
        .access = static_cast<ado::ConnectMode>(nGetAccessMode()),
        .connectionTimeout = GetSettings().connectionTimeout,
        .commandTimeout = GetSettings().commandTimeout,
    };
}

// A lost connection is not opened again: the connect answers that it is lost.
bool COleDbConnection::bOpen(CErrorContext* errors) {
    // bIsOpen() also asks for the dialect. When a catalog has connected ADO by itself, control
    // therefore still goes into the block, so that LearnDialect() gets its turn.
    return (bIsOpen() && !bIsLost()) || bCatchErrors({errors, this}, [this] {
               m_ado->Connect();
               LearnDialect();
           });
}

// Must follow Connect(), since the answers come from the connected provider. The flag is set last:
// if a step before it throws, bIsOpen() stays false and the next bOpen() asks again.
void COleDbConnection::LearnDialect() {
    const ProviderLiterals& literals = m_ado->GetLiterals();
    SetDialect(m_ado->GetDialect());
    SetQuoteChars(literals.quotePrefix, literals.quoteSuffix);
    SetLikeLiterals(literals.like);
    m_dialectKnown = true;
}

bool COleDbConnection::bOpenOrCreate(CErrorContext* errors) {
    // The second open is needed although creating the database already connects ADO: only bOpen()
    // reads the dialect, and without it bIsOpen() would stay false.
    return bOpen(errors) || (MakeRef<CAdoxCatalogEx>(errors)->bCreateDatabase(*this) && bOpen(errors));
}

bool COleDbConnection::bClose(CErrorContext* errors) {
    return bCatchErrors({errors, this}, [this] { m_ado->Close(); });
}

bool COleDbConnection::bSqlBegin(CErrorContext* errors) {
    return bCatchErrors({errors, this}, [this] { m_ado->BeginTrans(); });
}

bool COleDbConnection::bSqlCommit(CErrorContext* errors) {
    return bCatchErrors({errors, this}, [this] { m_ado->CommitTrans(); });
}

bool COleDbConnection::bSqlRollback(CErrorContext* errors) {
    return bCatchErrors({errors, this}, [this] { m_ado->RollbackTrans(); });
}

int32_t COleDbConnection::nMaxSortColumns() const {
    // A limit of 0 in the quirks means that the provider sets none of its own, so the base class
    // answers.
    const int32_t limit = GetQuirks().maxSortColumns;
    return limit != 0 ? limit : CConnectionBase::nMaxSortColumns();
}

// The number is read as an ADO data type, which is how the table description stores a column's
// native type. Each number is answered with true.
bool COleDbConnection::bNativeTypeName(CWideString& name, int32_t nativeType) const {
    name = pszAdoTypeName(ado::DataType{nativeType});
    return true;
}

bool COleDbConnection::bWriteDateLiteral(CSqlText& out, const CTypedValue& value, ItemType target,
                                         CErrorContext* errors) {
    // Only a time for a provider with this quirk goes on below. Other values, and times for other
    // providers, are written as they are.
    if (!GetQuirks().writesTimesOnADay || value.eGetType() != ValueType::WideTime)
        return bWriteDateTimeLiteral(out, value, DateForm::Escaped, target, errors);

    // The time goes into a date-time column, on the day that a time parameter has.
    CDateTime moment;
    // The day is put in front of the time's text, so that one parse yields both parts.
    moment.ParseDate(Concat(u"20000101", value.GetWideText()));
    CTypedValue dateTime;
    dateTime.SetDateTime(moment.ToDateTimeValue());
    return bWriteDateTimeLiteral(out, dateTime, DateForm::Escaped, ItemType::None, errors);
}

bool COleDbConnection::bListProviderTypes(CTypedValue& list, CErrorContext* errors) {
    return bCatchErrors({errors, this},
                        [&] { return bSetTextResult(list, m_ado->ListProviderTypes(), errors); });
}

void COleDbConnection::AddInfoToError(CXError& error) {
    // An error that was thrown on from one context to another has all this already.
    if (TextView(error.pszGetDebugInfo()).find(u"\r\n[Cursor settings Match]\r\n") != kNotFound)
        return;
    CConnectionBase::AddInfoToError(error);
    AddDataAccessNote(error);
    error.bAppendDebugText(m_ado->DumpCapabilities());
}

bool COleDbConnection::bDumpCapabilities(CTypedValue& report, TextView table, uint32_t options,
                                         CErrorContext* errors) {
    CWideString name = table;
    // An empty name stands for the first table of the database. The probe runs only once there is
    // a name, and a failure of either step leaves the report null.
    if ((name.bIsEmpty() && !bFindFirstTable(name, errors)) ||
        !bProbeCursors(name, eChoose(kLockBits, options, ado::LockType::Optimistic), errors)) {
        report.SetNull();
        return false;
    }
    // Comes after the probe, because what the cursors can do shows only when one has been tried.
    return bSetTextResult(report, m_ado->DumpParameters() + m_ado->DumpCapabilities(), errors);
}

bool COleDbConnection::bProbeCursors(TextView table, ado::LockType lock, CErrorContext* errors) {
    const auto statement = MakeRef<COleDbSqlStatement>(*this);
    statement->AppendText(Concat(u"SELECT * FROM ", QuoteIdentifier(table, errors)));
    const auto rows = MakeRef<CAdoRecordset>(table, *m_ado, nGetCacheSize());
    try {
        if (!rows->bOpenQuery(*statement, CAdoRecordset::kNoRecordLimit, lock))
            bReport({errors, this}, ErrorId::OpenRecordsetFailed, Here{1}, OnItem{table});
        rows->Close();
        return true;
    } catch (const _CXErrorModule17& error) {
        // When no cursor will do, the report is what tells why.
        return error.nGetErrorId() == ErrorId::NoSuitableCursor || bReport({errors, this}, error);
    }
}

bool COleDbConnection::bFindFirstTable(CWideString& name, CErrorContext* errors) {
    // The catalog's own bOpen() records its failure, but the inherited calls for the count and the
    // tables throw, hence the guard around the whole search.
    return bCatchErrors({errors, this}, [&] {
        const auto catalog = MakeRef<CAdoxCatalogEx>(errors);
        // A catalog that does not open counts as one with no tables: the loop is skipped, and the
        // error for a database without tables follows the catalog's own.
        const int32_t count = catalog->bOpen(*this) ? catalog->nGetTableCount() : 0;
        for (int32_t index = 0; index < count; ++index) {
            // Entries of the catalog that are not tables are passed over. The name is written only
            // on success, so a failed search leaves it as it was.
            if (const Ref<CAdoxTable> table = catalog->pGetTable(index); table->bIsTable()) {
                name = table->pszGetName();
                return true;
            }
        }
        return bReport({errors, this}, ErrorId::NoTableInDatabase, Here{2},
                       pszGetConnectionName(GetDescription()));
    });
}

}  // namespace ov
