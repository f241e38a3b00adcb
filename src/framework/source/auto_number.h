// Numbers automatic identifiers from the largest one in the table.
#pragma once

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CSourceContext;
class CSourceQuery;
class CSourceStructure;
class CTypedValue;

// Each call asks the database anew. Nothing reserves the number: when two connections take the same one,
// the table's unique key refuses the second record.
class CAutoNumber : public CRefObject {
public:
    // It lives no longer than the source that these belong to.
    CAutoNumber(const CSourceContext& context, const CSourceStructure& structure, const CSourceQuery& queries)
        : m_context(context), m_structure(structure), m_queries(queries) {}

    // 1 for an empty table.
    bool bGetNextValue(const CDataItem& item, CTypedValue& value, CErrorContext* errors);
    bool bGetMaxValue(const CDataItem& item, CTypedValue& value, CErrorContext* errors);

private:
    CWideString BuildMaxQuery(const CDataItem& item, TextView increment, CErrorContext* errors) const;
    bool bReadMax(const CDataItem& item, TextView increment, CTypedValue& value, bool& noRow,
                  CErrorContext* errors) const;
    bool bConvertForItem(CTypedValue& value, const CDataItem& item, CErrorContext* errors) const;

    const CSourceContext& m_context;
    const CSourceStructure& m_structure;
    const CSourceQuery& m_queries;
};

}  // namespace ov
