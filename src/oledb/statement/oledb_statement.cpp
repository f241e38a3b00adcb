#include "oledb/statement/oledb_statement.h"

#include "framework/description/table_description.h"

namespace ov {

namespace {

CResultColumn DescribeField(CAdoField& field, int32_t index) {
    const CWideString& name = field.pszGetName();
    const ItemStorage storage = field.GetItemType();
    const int32_t scale = field.nGetNumericScale();
    return {
        .name = name.bIsEmpty() ? FormatExprName(index) : name,
        .definedSize = static_cast<uint32_t>(field.nGetDefinedSize()),
        .size = storage.size,
        .integerDigits = field.nGetPrecision() - scale,
        .scale = scale,
        .nativeType = static_cast<int32_t>(field.nGetCachedAdoType()),
        .itemType = storage.type,
    };
}

}  // namespace

COleDbStatement::~COleDbStatement() = default;

void COleDbStatement::MakeRecordset() {
    m_recordset = MakeRef<CAdoBookmarkRecordset>(m_oleDbConnection.GetAdoConnection(),
                                                 m_oleDbConnection.nGetCacheSize(), m_fileName);
}

bool COleDbStatement::bExecute(TextView sql, const SqlParameterList* parameters, CErrorContext* errors) {
    if (!bReset(errors))
        return false;
    COleDbConnection& connection = m_oleDbConnection;
    const auto statement = MakeRef<COleDbSqlStatement>(connection);
    const auto addText = [&](TextView text) { statement->AppendText(text); };
    const auto addValue = [&](const CTypedValue& value) {
        return statement->pAddValueParameter(value, nullptr, errors) != nullptr;
    };
    if (!parameters)
        addText(sql);
    else if (!bSpliceParameters(sql, *parameters, addText, addValue, errors))
        return false;

    const bool onClient = connection.GetAdoConnection().GetQuirks().readsStatementsOnClient;
    const ado::CursorLocation location = onClient ? ado::CursorLocation::Client : ado::CursorLocation::Server;
    const ado::CursorType type = onClient ? ado::CursorType::ForwardOnly : ado::CursorType::Keyset;
    return bCatchErrors(To(errors), [&] {
        return bTakeResult(GetRecordset().bOpenStatement(*statement, location, type), errors);
    });
}

bool COleDbStatement::bOpenQuery(CRecordsetStatement& statement, int32_t maxRecords, ado::LockType lock,
                                 CErrorContext* errors) {
    // A cursor reads its rows through its layout, and asks for the columns' descriptions seldom: they are
    // made when first asked for.
    return bReset(errors) && bCatchErrors(To(errors), [&] {
               TakeRows(GetRecordset().bOpenQuery(statement, maxRecords, lock));
           });
}

void COleDbStatement::TakeRows(bool open) {
    m_rowsetOpen = open;
    m_columnCount = open ? m_recordset->nBuildFields() : 0;
    m_readers.assign(static_cast<size_t>(m_columnCount), {});
}

bool COleDbStatement::bTakeResult(bool open, CErrorContext* errors) {
    TakeRows(open);
    return bBuildColumnDescriptors(errors);
}

bool COleDbStatement::bBuildColumnDescriptors(CErrorContext* errors) {
    return bCatchErrors(To(errors), [this] {
        std::vector<CResultColumn> columns;
        columns.reserve(static_cast<size_t>(m_columnCount));
        for (int32_t index = 0; index < m_columnCount; ++index)
            columns.push_back(DescribeField(m_recordset->GetField(index), index));
        m_columns = std::move(columns);
    });
}

bool COleDbStatement::bReleaseRowset(CErrorContext* errors) {
    m_rowsetOpen = false;
    m_columnCount = 0;
    if (m_recordset && m_recordset->nRefCount() > 1)
        m_recordset.Reset();
    return !m_recordset || bCatchErrors(To(errors), [this] { m_recordset->Close(); });
}

bool COleDbStatement::bFetchNext(CErrorContext* errors) {
    const bool wasAtEnd = m_atEnd;
    m_atEnd = true;
    return bCatchErrors(To(errors), [&] {
        CAdoBookmarkRecordset& rows = GetRecordset();
        // An open leaves the cursor on the first row, which the first fetch only has to claim. A host's loop
        // may ask again after the last row, where the provider refuses to move: the end stays. Only a fetch
        // after the end or a failure asks where the cursor stands.
        if (m_rowPosition >= 0 && !(wasAtEnd && rows.bIsEOF()))
            rows.MoveNext();
        m_atEnd = rows.bIsEOF();
        if (!m_atEnd)
            ++m_rowPosition;
    });
}

bool COleDbStatement::bMove(ReadMode move, CErrorContext* errors) {
    return bCatchErrors(To(errors), [&] {
        CAdoBookmarkRecordset& rows = GetRecordset();
        const auto found = [this](bool onRow) {
            m_atEnd = !onRow;
            return onRow;
        };
        if (move == ReadMode::Next && found(rows.bReadNext()))
            ++m_rowPosition;
        else if (move == ReadMode::Previous && found(rows.bReadPrevious()))
            --m_rowPosition;
        else if (move == ReadMode::First && found(rows.bReadFirst()))
            m_rowPosition = 0;
        else if (move == ReadMode::Last && found(rows.bReadLast()))
            m_rowPosition = rows.nGetRecordCount();
    });
}

// A column keeps its choice of import from row to row, whatever buffer reads it.
CColumnReader* COleDbStatement::pReaderFor(const CItemValueBuffer& buffer, int32_t index) {
    const auto column = static_cast<size_t>(index);
    return buffer.eGetTransfer() == CItemValueBuffer::Transfer::Converted && column < m_readers.size()
               ? &m_readers[column]
               : nullptr;
}

// This runs for each value that the host asks for: the guard's work is left to a failure.
bool COleDbStatement::bReadThrough(CColumnReader& reader, CItemValueBuffer& buffer, int32_t index,
                                   CErrorContext* errors) {
    com::Variant* const variant = pGetVariant(buffer);
    if (!variant)
        return CColumnReader::bReadInGeneral(GetRecordset(), index, buffer, GetConnection(), errors);
    return bCatchErrors(
        To(errors), [&] { return reader.bRead(GetRecordset().GetField(index), *variant, buffer, errors); });
}

bool COleDbStatement::bReadColumn(CItemValueBuffer& buffer, int32_t index, CErrorContext* errors) {
    if (m_atEnd)
        return true;
    if (!buffer.bPrepareTransfer(errors))
        return false;
    if (CColumnReader* const reader = pReaderFor(buffer, index))
        return bReadThrough(*reader, buffer, index, errors);
    return CColumnReader::bReadInGeneral(GetRecordset(), index, buffer, GetConnection(), errors);
}

// Once the buffer holds texts and has taken a value as a VARIANT, each text of a row goes straight through
// the column's reader.
bool COleDbStatement::bGetColumnText(CTypedValue& text, int32_t index, CErrorContext* errors) {
    CItemValueBuffer* const buffer = pGetReadBuffer();
    CColumnReader* const reader =
        !m_atEnd && buffer && buffer->eGetValueType() == ValueType::RefText && index < m_columnCount
            ? pReaderFor(*buffer, index)
            : nullptr;
    if (!reader)
        return CSqlResult::bGetColumnText(text, index, errors);
    return bLendTextWhile(text, *buffer, [&] { return bReadThrough(*reader, *buffer, index, errors); });
}

}  // namespace ov
