// Opening, creating, dropping and emptying the table of a record source.
#pragma once

#include "foundation/errors/site.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordSource;

// Part of its source. Each operation records into the source's own error context.
class CSourceTable {
public:
    explicit CSourceTable(CRecordSource& source) : m_source(source) {}
    CSourceTable(const CSourceTable&) = delete;
    CSourceTable& operator=(const CSourceTable&) = delete;

    bool bOpen();
    bool bOpenOrCreate();
    bool bCreateAndOpen(bool dropFirst);
    bool bDropTable();
    bool bDeleteAllRecords();
    bool bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors);
    bool bTableExistsAndMatches();
    bool bCheckDescription() const;

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    bool bDeleteAllRows(CErrorContext* errors);
    bool bCheckTableInDatabase(bool& matches);

    CRecordSource& m_source;
};

}  // namespace ov
