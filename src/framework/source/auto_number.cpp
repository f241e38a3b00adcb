/*
 * Asks the database for the largest value in an item's column and converts the answer to the
 * item's own type. Both public calls send the same query, but for the next value the +1 is part of
 * the SQL, so the database does the addition.
 */
#include "framework/source/auto_number.h"

#include "framework/record/record_layout.h"
#include "framework/source/internal_query.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"

namespace ov {
namespace {

constexpr Site kSite{SourceFile::AutoNumber, 1};

}  // namespace

CWideString CAutoNumber::BuildMaxQuery(const CDataItem& item, TextView increment,
                                       CErrorContext* errors) const {
    CWideString column = item.pszGetSqlColumnName();
    CWideString table = m_structure.pszGetSqlTableName();
    if (m_queries.bIsQuery())
        table = m_queries.QuoteTableQualifier(item.GetDescription(), errors);
    // For column ID and table ORDERS, the increment "+1" gives SELECT MAX(ID)+1 FROM ORDERS; an
    // empty one gives SELECT MAX(ID) FROM ORDERS.
    return Format(u"SELECT MAX(%s)%s FROM %s", column, increment, table);
}

bool CAutoNumber::bReadMax(const CDataItem& item, TextView increment, CTypedValue& value, bool& noRow,
                           CErrorContext* errors) const {
    const auto query =
        CInternalQuery::pCreate(BuildMaxQuery(item, increment, errors), m_context.Connection(), errors);
    return query && query->bReadFirstValue(value, noRow, errors);
}

// An identifier that its item cannot hold must fail the write, not be cut to fit.
bool CAutoNumber::bConvertForItem(CTypedValue& value, const CDataItem& item, CErrorContext* errors) const {
    // Noted before the conversion, as the error names the type that the value came with.
    const ValueType type = value.eGetType();
    const ResultCode result = value.nChangeType(item.nGetValueType());
    if (result != ResultCode::Ok && errors) {
        errors->SetErrorFromCodes(result, type, item.nGetValueType(), kSite, &m_context.Connection(),
                                  {m_context.pszGetFileName(), item.pszGetName()});
    }
    return result == ResultCode::Ok;
}

bool CAutoNumber::bGetNextValue(const CDataItem& item, CTypedValue& value, CErrorContext* errors) {
    bool noRow = true;
    if (bReadMax(item, u"+1", value, noRow, errors)) {
        // In SQL the MAX of an empty table is one row holding NULL, and NULL+1 is NULL too, so
        // that case and a missing row both start at 1.
        if (noRow || value.bIsNullOrUntyped())
            value.SetInt64(1);
        if (bConvertForItem(value, item, errors))
            return true;
    }
    // Reached from a failed read and from a failed conversion alike.
    if (errors)
        errors->InsertMessage(MessageId::AutoIdFailed, m_context.pszGetFileName(), item.pszGetName());
    return false;
}

bool CAutoNumber::bGetMaxValue(const CDataItem& item, CTypedValue& value, CErrorContext* errors) {
    bool noRow = true;
    if (!bReadMax(item, {}, value, noRow, errors))
        return false;
    // No row at all is an error here, whereas a NULL maximum passes below as a success and is not
    // converted.
    if (noRow) {
        return bReport({errors, &m_context.Connection()}, ErrorId::AutoIdQueryEmpty, kSite,
                       OnItem{m_context.pszGetFileName(), item.pszGetName()});
    }
    return value.bIsNull() || bConvertForItem(value, item, errors);
}

}  // namespace ov
