// An SQL text that the module runs for its own needs, apart from every data file of the host.
#pragma once

#include "foundation/ref_object.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CRecordSource;
class CTypedValue;
class IConnection;
class ICursor;

// Its rows are read once, forward. The caller holds the module lock.
class CInternalQuery final : public CRefObject {
public:
    // Runs the text; null on failure. The query keeps a reference on the error context.
    static Ref<CInternalQuery> pCreate(TextView sql, IConnection& connection, CErrorContext* errors);
    ~CInternalQuery() override;

    // A statement that gives no result is at its end from the start.
    bool bFetch(ReadMode mode, bool& atEnd, CErrorContext* errors);
    // The first column of the first row; the value is left alone when there is none.
    bool bReadFirstValue(CTypedValue& value, bool& noRow, CErrorContext* errors);
    // Lent; it holds the value of the row last fetched. Null when there is no such column.
    CDataItem* pGetColumn(int index) const;

private:
    explicit CInternalQuery(Ref<CRecordSource> source);

    const Ref<CRecordSource> m_source;
    Ref<ICursor> m_cursor;  // after the source, which must outlive it
};

}  // namespace ov
