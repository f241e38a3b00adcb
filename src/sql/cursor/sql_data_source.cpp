// Running a cursor's statement, and letting go of its result.
#include "sql/cursor/sql_data_source.h"

#include "framework/record/item_value_buffer.h"
#include "framework/record/typed_value_buffer.h"
#include "sql/connection/connection_base.h"
#include "sql/result/sql_result.h"

namespace ov {

CSqlDataSource::~CSqlDataSource() = default;

// Sets both names; SetKeyName later changes only the current one, so the registered name can still
// be told.
void CSqlDataSource::Register(TextView keyName) {
    m_registeredKeyName = keyName;
    m_keyName = m_registeredKeyName;
}

void CSqlDataSource::SetKeyName(TextView keyName) {
    m_keyName = keyName;
}

CSqlStatement& CSqlDataSource::Attach(IStatement& statement) {
    m_statement = Ref<CSqlStatement>(&statement.SqlForm());
    return *m_statement;
}

bool CSqlDataSource::bOpen(ReadOptions options, CErrorContext* errors) {
    if (m_result.active)
        Reset();
    // Having nothing to run counts as success, and no result is made.
    if (!m_statement || m_statement->bIsEmpty())
        return true;
    if (!m_backend->bExecute(options, errors))
        return false;

    // A parsed query learns only now what the database makes of its columns.
    const bool hasColumns =
        m_statement->eGetKind() == StatementKind::Select || m_resultSet->nGetColumnCount() > 0;
    // A statement without columns, such as an UPDATE, has nothing to describe and succeeds as soon
    // as it has run.
    return !hasColumns || m_owner.bDescribeFromCursor(*this);
}

bool CSqlDataSource::bOpenStatement(IStatement& statement, ReadOptions options, CErrorContext* errors) {
    // The old result goes while its own statement is still attached.
    Reset();
    Attach(statement);
    return m_backend->bExecute(options, errors);
}

bool CSqlDataSource::bPrepareStatement(IStatement& statement, CErrorContext* errors) {
    Reset();
    Attach(statement);
    return bPrepare(errors);
}

bool CSqlDataSource::bExecuteStatement(ReadOptions options, CErrorContext* errors) {
    // Checked before the reset, so a refused call leaves the present result and position as they
    // were.
    if (!m_statement || m_statement->eGetKind() == StatementKind::None)
        return bFail(errors, ErrorId::StatementWithoutKind, Site{5}, {});
    Reset();
    return m_backend->bExecute(options, errors);
}

bool CSqlDataSource::bPrepare(CErrorContext* errors) {
    if (!m_resultSet)
        m_resultSet = Connection().pNewResult();
    const TextView sql = m_statement->pszGetFinalText(errors);
    // The result object is reused from one statement to the next, so it must be reset before it
    // can prepare another. An empty final text counts as a failure.
    if (m_resultSet && !sql.empty() && m_resultSet->bReset(errors) && m_resultSet->bPrepare(sql, errors))
        return true;
    // An access method that cannot prepare refuses without a word.
    if (errors && !errors->bHasError()) {
        bReport({errors, &Connection(), ErrorKind::NotSupported}, ErrorId::NotSupported, Site{12},
                OnItem{m_owner.pszGetFileName()});
    }
    return false;
}

// The result describes its columns when first asked, and reports a failure of the provider here.
bool CSqlDataSource::bDescribeResultAndMarkKind(CTableDescription& description, CErrorContext* errors) {
    if (m_resultSet && !description.bBuildFromColumns(*m_resultSet, errors))
        return false;
    // Only a kind still unknown is settled here, by whether the result has columns;
    // bExecuteStatement refuses a statement that has none set.
    if (m_statement && m_statement->eGetKind() == StatementKind::None)
        m_statement->SetKind(description.Items().empty() ? StatementKind::Other : StatementKind::Select);
    return true;
}

// The result lives only within this call: it is reset before the run and again after reading,
// whether or not that succeeded. An empty result is no failure: the call returns true and leaves
// the values untouched, so a caller who must tell the two apart has to preset them.
bool CSqlDataSource::bOpenAndReadValues(std::span<CTypedValue> values, ReadOptions options,
                                        CErrorContext* errors) {
    Reset();
    int64_t row = kNoRow;
    bool found = false;
    bool done =
        m_backend->bExecute(options, errors) && m_backend->bFetchNext(ReadMode::First, 1, row, found, errors);
    for (size_t column = 0; done && found && column < values.size(); ++column) {
        const Ref<CItemValueBuffer> text = pNewTypedValueBuffer(m_connection, nullptr, ValueType::RefText);
        done = m_backend->bReadColumnValue(*text, static_cast<int>(column), errors) &&
               text->bGetValue(values[column]);
    }
    Reset();
    return done;
}

bool CSqlDataSource::bOpenAndReadFirstColumn(CTypedValue& value, CErrorContext* errors) {
    return bOpenAndReadValues({&value, 1}, ReadOption::ForwardOnly, errors);
}

bool CSqlDataSource::bReadEachItem(const CRecordLayout& layout, CErrorContext* errors) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite())
            break;  // they come last, and have no column
        if (!item->bFetchFromQuery(*this, errors))
            return false;
    }
    return true;
}

void CSqlDataSource::AdoptResult(CSqlResult& result) {
    m_resultSet = Ref<CSqlResult>(&result);
}

// Leaves the current result first, which pins the current row. For a table oneRecord stays true;
// for a query the builder receives it and may change it.
bool CSqlDataSource::bAttachSelectForAdd(bool& oneRecord, CErrorContext* errors) {
    LeaveResult();
    const Ref<IStatement> statement = m_owner.pCreateStatement();
    CQueryDescription* query = m_owner.pGetQueryDescription();
    oneRecord = true;
    return query ? Attach(*statement).bBuildForNewRows(*query, !m_owner.bIsUnparsedQuery(), oneRecord, errors)
                 : bWriteSelect(*statement, {}, nullptr, errors);
}

// The back end lets go first, then the result object is reset but kept for the next execution. A
// failure of that reset is not reported, as no error context is passed.
void CSqlDataSource::CloseResult() {
    m_backend->CloseResult();
    if (m_resultSet)
        m_resultSet->bReset(nullptr);
}

// Everything that stands or falls with one execution. The cursor's record does not.
void CSqlDataSource::DropResult() {
    m_owner.DropOwnerForCursor(*this);
    m_caches.Drop();
    m_result = {};
    // Only the row number is cleared, so the rest of the position, with the record it holds,
    // outlives the result. Reset clears that too.
    m_position.row = kNoRow;
    // Row numbers kept in saved positions count only under the old serial, so this makes them
    // lapse.
    ++m_resultSerial;
    CloseResult();
}

void CSqlDataSource::LeaveResult() {
    // The row must be pinned before DropResult clears the caches and the row number. The active
    // flag is carried over by hand because DropResult clears it as well; active together with
    // stale marks a cursor still in use whose result is gone.
    m_positions.PinCurrentRow();
    const bool wasActive = m_result.active;
    DropResult();
    m_result.active = wasActive;
    m_result.stale = true;
}

void CSqlDataSource::ReleaseResult() {
    // With every row in the record cache the result is no longer needed for reading. Closing it
    // alone keeps the caches, the row number and the serial, so saved row numbers stay valid.
    if (m_caches.bReadsTableCache() && m_caches.bRecordCacheComplete())
        CloseResult();
    else
        LeaveResult();
}

// Unlike LeaveResult, this forgets the place and the last outcomes too. The attached statement
// stays, which lets bExecuteStatement reset and then run it; Close lets go of it as well.
void CSqlDataSource::Reset() {
    DropResult();
    m_position = {};
    m_reader.ForgetOutcome();
    m_search.ForgetFailure();
}

void CSqlDataSource::Close() {
    Reset();
    m_statement.Reset();
}

}  // namespace ov
