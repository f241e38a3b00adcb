// Opening, creating, dropping and emptying the table of a record source.
#pragma once

#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

// Part of its source. Each operation records into the source's own error context.
class CSourceTable : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    bool bOpen();
    bool bOpenOrCreate();
    bool bCreateAndOpen(bool dropFirst);
    bool bDropTable();
    bool bDeleteAllRecords();
    bool bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors);
    bool bTableExistsAndMatches();
    bool bCheckDescription() const;

private:
    bool bDeleteAllRows(CErrorContext* errors);
    bool bCheckTableInDatabase(bool& matches);
};

}  // namespace ov
