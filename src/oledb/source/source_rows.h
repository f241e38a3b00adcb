#pragma once

#include "oledb/ado/ado_bookmark_recordset.h"

namespace ov {

// How an OLE DB cursor's rows meet its table owner: the recordset that they came from. Its row numbers are
// those of the record cache that the owner loads, and every cursor that reads that cache writes through it.
struct SourceRows {
    Ref<CAdoBookmarkRecordset> rowset;
};

}  // namespace ov
