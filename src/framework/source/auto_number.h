// Numbers automatic identifiers from the largest one in the table.
#pragma once

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CRecordSource;
class CTypedValue;

// Each call asks the database anew. Nothing reserves the number: when two connections take the same one,
// the table's unique key refuses the second record.
class CAutoNumber : public CRefObject {
public:
    // 1 for an empty table.
    bool bGetNextValue(CRecordSource& source, const CDataItem& item, CTypedValue& value,
                       CErrorContext* errors);
    bool bGetMaxValue(CRecordSource& source, const CDataItem& item, CTypedValue& value,
                      CErrorContext* errors);
};

}  // namespace ov
