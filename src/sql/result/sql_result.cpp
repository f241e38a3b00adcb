/*
 * Runs one statement at a time on a leased connection and gives out its rows and columns. bExecute
 * first resets the previous result, then writes the parameters into the text as literals and
 * passes it on in wide or narrow form. Fetching and raw column reading belong to the derived
 * class; the getters here check the index, set up one shared value buffer and read through it. A
 * value must therefore be taken out of the buffer before the next column is read. m_atEnd,
 * m_columnCount and m_columns describe the current result, and bReset returns them to their empty
 * state.
 */
#include "sql/result/sql_result.h"

#include <span>

#include "foundation/text/text_helpers.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"
#include "framework/services/text_result.h"
#include "sql/statement/sql_joining.h"

namespace ov {

namespace {

using ResultSite = SiteIn<SourceFile::SqlResult>;

// Under the module lock. A server that runs long enough starts again from 1.
int32_t nNextSerialNumber() {
    // The limit is tested before adding, because signed overflow is undefined. After 2147483647
    // comes 1, so 0 is never given.
    static int32_t last = 0;
    last = last == INT32_MAX ? 1 : last + 1;
    return last;
}

bool bReportBadPlaceholders(CErrorContext* errors) {
    CXError error = MakeError(ErrorId::InvalidValue, ResultSite{4});
    error.bAppendDebugText(u"The placeholders of the parameters must lie inside the SQL text, in order.");
    return bReport(errors, error);
}

// With FromFile the parameter's value is a path, and the file's content takes its place. A
// parameter without a value leaves `value` as it came in, which is empty when bSpliceParameters
// calls.
bool bGetSqlParameter(CTypedValue& value, const SqlParameter& parameter, CErrorContext* errors) {
    if (parameter.value)
        value = *parameter.value;
    const auto options = Flags<SqlParameterOption>::FromBits(parameter.options);
    if (!options.bHas(SqlParameterOption::FromFile))
        return true;

    // The path is a copy, since it is converted to text while `value` is to receive the content. A
    // value that cannot become text gives an empty path.
    CTypedValue path = value;
    if (bFailed(path.nChangeType(ValueType::UnicodeString)))
        path.Clear();
    const bool asText = options.bHas(SqlParameterOption::FileAsText);
    return LoadFileIntoValue(value, path.GetWideText(), asText ? FileContent::Text : FileContent::Binary,
                             errors);
}

}  // namespace

bool bSpliceParameters(TextView sql, const SqlParameterList& parameters,
                       const std::function<void(TextView)>& onText,
                       const std::function<bool(const CTypedValue&)>& onValue, CErrorContext* errors) {
    // A null array is allowed only with a count of 0. This must come before the span is made from
    // the two.
    if (parameters.count < 0 || (parameters.count > 0 && !parameters.entries))
        return bReportBadPlaceholders(errors);

    // The end of the last placeholder. After one at offset 10 with length 1 it is 11, so a next
    // offset of 10 is refused and 11 is accepted.
    size_t position = 0;
    for (const SqlParameter& parameter :
         std::span(parameters.entries, static_cast<size_t>(parameters.count))) {
        // A negative number becomes too large here.
        const auto offset = static_cast<size_t>(parameter.offset);
        const auto length = static_cast<size_t>(parameter.length);
        // The order of the tests matters: once offset is known to be within the text, the
        // subtraction cannot wrap. Comparing the length with what remains also avoids adding two
        // huge numbers.
        if (offset < position || offset > sql.size() || length > sql.size() - offset)
            return bReportBadPlaceholders(errors);

        // The piece is empty when two placeholders touch. It is given out before the value is
        // read, so after a failure the caller holds a partial text and must not use it.
        onText(sql.substr(position, offset - position));
        position = offset + length;
        CTypedValue value;
        if (!bGetSqlParameter(value, parameter, errors) || !onValue(value))
            return false;
    }
    onText(sql.substr(position));
    return true;
}

CSqlResult::CSqlResult(CConnectionBase& connection)
    : m_connection(connection), m_serialNumber(nNextSerialNumber()) {}

CSqlResult::~CSqlResult() = default;

bool CSqlResult::bExecute(TextView sql, const SqlParameterList* parameters, CErrorContext* errors) {
    if (!bReset(errors))
        return false;
    // Without parameters the text goes on as it stands. An empty parameter list still takes the
    // longer way, which copies the text into the connection's form.
    if (!parameters)
        return bExecuteWideText(sql, errors);

    CSqlText text = GetConnection().NewSqlText();
    CSqlText literal = GetConnection().NewSqlText();
    const auto bAppendParameterLiteral = [&](const CTypedValue& value) {
        if (!GetConnection().bWriteLiteral(literal, value, {}, errors))
            return false;
        AppendApart(text, literal);
        return true;
    };
    if (!bSpliceParameters(
            sql, *parameters, [&](TextView piece) { AppendApart(text, piece); }, bAppendParameterLiteral,
            errors))
        return false;
    return text.bIsWide() ? bExecuteWideText(text.Wide(), errors) : bExecuteNarrowText(text.Narrow(), errors);
}

// Converts to the connection's narrow form. For a connection whose text is wide this answers false
// and records nothing, so an access method for such a connection has to override it.
bool CSqlResult::bExecuteWideText(TextView sql, CErrorContext* errors) {
    CSqlText text = GetConnection().NewSqlText();
    return !text.bIsWide() && bExecuteNarrowText((text << sql).Narrow(), errors);
}

bool CSqlResult::bExecuteScalar(CTypedValue& value, int32_t column, TextView sql, CErrorContext* errors) {
    // The steps stop at the first failure. At the end of the rows the column is not read and its
    // index not checked, which leaves `value` alone and still counts as success.
    const bool done = bExecute(sql, nullptr, errors) && bFetchNext(errors) &&
                      (m_atEnd || bGetColumnText(value, column, errors));
    // Closing comes after `done` is settled, and its own failure does not change the answer.
    bReset(errors);
    return done;
}

// The value buffer, the connection and the serial number outlive a reset, so the same object can
// execute again.
bool CSqlResult::bReset(CErrorContext* errors) {
    const bool released = bReleaseRowset(errors);
    m_atEnd = true;
    m_rowPosition = -1;
    m_columnCount = 0;
    m_columns.clear();
    return released;
}

bool CSqlResult::bReleaseRowset(CErrorContext* /*errors*/) {
    m_rowsetOpen = false;
    return true;
}

// Data source, catalog and user name pass through the password concealment before they are
// recorded. A statement shorter than the limit is recorded whole.
void CSqlResult::ReportExecutionError(TextView sql, CErrorContext* errors) const {
    constexpr size_t kLongestReportedText = 5000;
    if (!errors)
        return;
    const CConnectionBase& connection = GetConnection();
    const CConnectionPasswords passwords = connection.GetPasswords();
    errors->AppendDebugMessage(
        MessageId::ConnectionDetail, passwords.ConcealOptions(connection.pszGetDataSource()),
        passwords.Conceal(connection.pszGetInitialCatalog()), passwords.Conceal(connection.pszGetUserName()));
    errors->AppendDebugText(sql.substr(0, kLongestReportedText));
}

// Called only after the range check has failed, so an index that is not negative must be too
// large.
bool CSqlResult::bReportBadColumnIndex(int32_t index, CErrorContext* errors) const {
    if (index < 0)
        return bReport({errors, m_connection.Get()}, ErrorId::ColumnIndexNegative, ResultSite{2}, index);
    return bReport({errors, m_connection.Get()}, ErrorId::ColumnIndexTooLarge, ResultSite{1}, index,
                   m_columnCount);
}

// An empty m_columns means that the descriptors are not built yet. The last test covers a derived
// class that builds fewer entries than m_columnCount, for which the answer is null without an
// error from here.
const CResultColumn* CSqlResult::pGetColumn(int32_t index, CErrorContext* errors) {
    if (!bCheckColumnIndex(index, errors) || (m_columns.empty() && !bBuildColumnDescriptors(errors)))
        return nullptr;
    return static_cast<size_t>(index) < m_columns.size() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

bool CSqlResult::bGetColumnName(CTypedValue& name, int32_t index, CErrorContext* errors) {
    const CResultColumn* const column = pGetColumn(index, errors);
    return column && bSetTextResult(name, column->name, errors);
}

// With no columns this succeeds and leaves `names` untouched.
bool CSqlResult::bGetColumnNames(CTypedValue& names, CErrorContext* errors) {
    CWideString list;
    for (int32_t index = 0; index < m_columnCount; ++index) {
        const CResultColumn* const column = pGetColumn(index, errors);
        if (!column)
            return false;
        if (index > 0)
            list += kNewLine;
        list += column->name;
    }
    return m_columnCount == 0 || bSetTextResult(names, list, errors);
}

// Makes the buffer on first use, even when the index then proves wrong. It does not read the
// column; that is left to the caller.
CItemValueBuffer* CSqlResult::pPrepareRead(ValueType type, int32_t index, CErrorContext* errors) {
    if (!m_buffer)
        m_buffer = GetConnection().pNewValueBuffer();
    if (!bCheckColumnIndex(index, errors))
        return nullptr;
    // Reading a column replaces what the buffer holds. Without a row nothing is read, and it must be empty.
    if (m_atEnd || m_buffer->eGetValueType() != type)
        m_buffer->SetTypedMode(type);
    return m_buffer.Get();
}

CItemValueBuffer* CSqlResult::pReadAs(ValueType type, int32_t index, CErrorContext* errors) {
    CItemValueBuffer* const buffer = pPrepareRead(type, index, errors);
    return buffer && bReadColumn(*buffer, index, errors) ? buffer : nullptr;
}

// The buffer must be in RefText mode before the lending starts, since bLendTextWhile lends the
// caller's block only if both sides hold that type.
bool CSqlResult::bGetColumnText(CTypedValue& text, int32_t index, CErrorContext* errors) {
    CItemValueBuffer* const buffer = pPrepareRead(ValueType::RefText, index, errors);
    return buffer && bLendTextWhile(text, *buffer, [&] { return bReadColumn(*buffer, index, errors); });
}

bool CSqlResult::bGetColumnBinary(CTypedValue& bytes, int32_t index, CErrorContext* errors) {
    const CItemValueBuffer* const buffer = pReadAs(ValueType::Binary, index, errors);
    return buffer && buffer->bGetValue(bytes);
}

// Null from pReadAs is a failure, while a NULL column is a success that adds nothing. Callers that
// must tell NULL from an empty text cannot do so here.
bool CSqlResult::bAppendColumnText(CWideString& text, int32_t index, CErrorContext* errors) {
    const CItemValueBuffer* const buffer = pReadAs(ValueType::RefText, index, errors);
    if (buffer && !buffer->bIsNull())
        text += buffer->GetWideText();
    return buffer != nullptr;
}

bool CSqlResult::bGetRowText(CTypedValue& text, TextView separator, int32_t columnLimit,
                             CErrorContext* errors) {
    bool read =
        !m_atEnd || bReport({errors, m_connection.Get()}, ErrorId::NoCurrentRecord, ResultSite{3}, u"");
    // A limit of 0 or less, or one beyond the column count, means all columns.
    const int32_t count = columnLimit > 0 && columnLimit < m_columnCount ? columnLimit : m_columnCount;
    CWideString row;
    for (int32_t index = 0; read && index < count; ++index) {
        if (index > 0)
            row += separator;
        read = bAppendColumnText(row, index, errors);
    }
    // The text is set even after a failure: empty when there was no current row, or with the
    // columns read so far.
    return bSetTextResult(text, row, errors) && read;
}

}  // namespace ov
