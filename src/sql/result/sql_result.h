// One executed statement and its current row. The access method derives from it to execute, fetch and
// read. It is used under the module lock, which also guards the serial numbers.
#pragma once

#include <functional>
#include <vector>

#include "framework/ports/result.h"
#include "framework/record/value_holder.h"
#include "framework/services/connection_lease.h"
#include "ov/ref.h"
#include "ov/sql_functions.h"
#include "ov/value_type.h"
#include "sql/connection/connection_base.h"

namespace ov {

class CItemValueBuffer;

// Walks a text with its parameters: gives each piece between two placeholders to `onText`, and for each
// placeholder its value, read from its file if it names one, to `onValue`. Fails, with the error
// recorded, on placeholders that are out of order or outside the text.
bool bSpliceParameters(TextView sql, const SqlParameterList& parameters,
                       const std::function<void(TextView)>& onText,
                       const std::function<bool(const CTypedValue&)>& onValue, CErrorContext* errors);

class CSqlResult : public IResult {
public:
    ~CSqlResult() override;

    // Unique while the module is loaded, and never 0: the host's name for the statement.
    int32_t nGetSerialNumber() const { return m_serialNumber; }
    CConnectionBase& GetConnection() const { return *m_connection; }

    // Closes what ran before, and its columns go. Here the parameters, which may be null, go into the text as
    // literals.
    virtual bool bExecute(TextView sql, const SqlParameterList* parameters, CErrorContext* errors);
    // One column of the first row, as text; with no row the value stays. The result is closed after.
    bool bExecuteScalar(CTypedValue& value, int32_t column, TextView sql, CErrorContext* errors);
    // For an access method that can prepare a statement apart from running it. One that cannot answers false
    // and records nothing, for the caller to say so.
    virtual bool bPrepare(TextView /*sql*/, CErrorContext* /*errors*/) { return false; }
    // Closes the rowset and forgets the columns; they are forgotten also when the close fails.
    virtual bool bReset(CErrorContext* errors);

    // Running off the end is a success, after which bIsAtEnd is true.
    virtual bool bFetchNext(CErrorContext* errors) = 0;
    bool bIsAtEnd() const { return m_atEnd; }
    int64_t nGetRowPosition() const { return m_rowPosition; }

    // Columns count from 0.
    int32_t nGetColumnCount() const final { return m_columnCount; }
    const CResultColumn* pGetColumn(int32_t index, CErrorContext* errors) final;
    bool bGetColumnName(CTypedValue& name, int32_t index, CErrorContext* errors);
    bool bGetColumnNames(CTypedValue& names, CErrorContext* errors);

    // The current row. bReadColumn trusts its index; the others check theirs. Without a row bReadColumn reads
    // nothing and succeeds.
    virtual bool bReadColumn(CItemValueBuffer& buffer, int32_t index, CErrorContext* errors) = 0;
    // An access method may take a shorter road to the same text.
    virtual bool bGetColumnText(CTypedValue& text, int32_t index, CErrorContext* errors);
    bool bGetColumnBinary(CTypedValue& bytes, int32_t index, CErrorContext* errors);
    // Appends a column's text, and nothing for NULL.
    bool bAppendColumnText(CWideString& text, int32_t index, CErrorContext* errors);
    bool bGetRowText(CTypedValue& text, TextView separator, int32_t columnLimit, CErrorContext* errors);

protected:
    explicit CSqlResult(CConnectionBase& connection);

    // The buffer through which columns are read; null before the first read.
    CItemValueBuffer* pGetReadBuffer() const { return m_buffer.Get(); }
    // The host's text lends its block to the buffer while the column is read, so that a text which fits is
    // made in it, and takes the buffer's text afterwards. A failure of the provider or of a conversion leaves
    // the host's text as it was; a heap that cannot give a longer text its block leaves it empty.
    template <class Read>
    bool bLendTextWhile(CTypedValue& text, CValueHolder& buffer, Read read) const {
        CTypedValue& held = buffer.GetHeldValue();
        const bool lends =
            !m_atEnd && text.eGetType() == ValueType::RefText && held.eGetType() == ValueType::RefText;
        if (lends)
            held.TakeText(text);
        const bool done = read();
        if (done || lends)
            text.TakeText(held);
        return done;
    }

    // The access method runs text in one of these two forms, as its connection's code page says.
    virtual bool bExecuteWideText(TextView sql, CErrorContext* errors);
    virtual bool bExecuteNarrowText(ByteView /*sql*/, CErrorContext* /*errors*/) { return false; }
    virtual bool bReleaseRowset(CErrorContext* errors);
    // Fills m_columns with m_columnCount entries, at the execution or at the first pGetColumn.
    virtual bool bBuildColumnDescriptors(CErrorContext* errors) = 0;
    // Adds where the statement ran, and the start of its text, to the error just recorded.
    void ReportExecutionError(TextView sql, CErrorContext* errors) const;

    bool m_rowsetOpen = false;
    bool m_atEnd = true;
    int64_t m_rowPosition = -1;  // before the first row
    int32_t m_columnCount = 0;
    std::vector<CResultColumn> m_columns;

private:
    bool bCheckColumnIndex(int32_t index, CErrorContext* errors) const {
        return (index >= 0 && index < m_columnCount) || bReportBadColumnIndex(index, errors);
    }
    bool bReportBadColumnIndex(int32_t index, CErrorContext* errors) const;
    // The buffer, ready to read the column as that type; null on failure.
    CItemValueBuffer* pPrepareRead(ValueType type, int32_t index, CErrorContext* errors);
    // The buffer that now holds the column as that type; null on failure.
    CItemValueBuffer* pReadAs(ValueType type, int32_t index, CErrorContext* errors);

    const ConnectionLeaseOf<CConnectionBase> m_connection;  // first, so that it goes last
    const int32_t m_serialNumber;
    Ref<CItemValueBuffer> m_buffer;  // through which columns are read; made on first use
};

}  // namespace ov
