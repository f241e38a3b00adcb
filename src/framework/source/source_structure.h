// The structure of a record source: its table as the database describes it, and its record layout.
#pragma once

#include "foundation/errors/site.h"
#include "framework/description/table_description.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordLayout;
class CRecordSource;

// Part of its source.
class CSourceStructure {
public:
    explicit CSourceStructure(CRecordSource& source);
    ~CSourceStructure();
    CSourceStructure(const CSourceStructure&) = delete;
    CSourceStructure& operator=(const CSourceStructure&) = delete;

    bool bHasDatabaseDescription() const { return static_cast<bool>(m_columns); }
    bool bDescribeFromCursor(ICursor& cursor);
    // A second layout of the same shape, for rows that must not pass through the current record.
    Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors);
    Ref<CTableDescription> pCreateTableDescription() const;
    Ref<CTableDescription> pDescribeTable(CErrorContext* errors) const;
    bool bBuildRecordLayout(CErrorContext* errors);
    void TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors);
    bool bRebuildRecords(CErrorContext* errors);
    void ForgetColumns() { m_columns.Reset(); }

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    void BindColumns();
    bool bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors);

    CRecordSource& m_source;
    Ref<CTableDescription> m_columns;  // the table as the database describes it
};

}  // namespace ov
