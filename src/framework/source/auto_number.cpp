#include "framework/source/auto_number.h"

#include "framework/source/internal_query.h"
#include "framework/source/record_source.h"

namespace ov {
namespace {

constexpr Site kSite{SourceFile::AutoNumber, 1};

CWideString BuildMaxQuery(const CRecordSource& source, const CDataItem& item, TextView increment,
                          CErrorContext* errors) {
    CWideString column = item.pszGetSqlColumnName();
    CWideString table = source.pszGetSqlTableName();
    if (source.bIsQuerySource())
        table = source.Queries().QuoteTableQualifier(item.GetDescription(), errors);
    return Format(u"SELECT MAX(%s)%s FROM %s", column, increment, table);
}

bool bReadMax(CRecordSource& source, const CDataItem& item, TextView increment, CTypedValue& value,
              bool& noRow, CErrorContext* errors) {
    const auto query =
        CInternalQuery::pCreate(BuildMaxQuery(source, item, increment, errors), source.Connection(), errors);
    return query && query->bReadFirstValue(value, noRow, errors);
}

// An identifier that its item cannot hold must fail the write, not be cut to fit.
bool bConvertForItem(CTypedValue& value, CRecordSource& source, const CDataItem& item,
                     CErrorContext* errors) {
    const ValueType type = value.eGetType();
    const ResultCode result = value.nChangeType(item.nGetValueType());
    if (result != ResultCode::Ok && errors) {
        errors->SetErrorFromCodes(result, type, item.nGetValueType(), kSite, &source.Connection(),
                                  {source.pszGetFileName(), item.pszGetName()});
    }
    return result == ResultCode::Ok;
}

}  // namespace

bool CAutoNumber::bGetNextValue(CRecordSource& source, const CDataItem& item, CTypedValue& value,
                                CErrorContext* errors) {
    bool noRow = true;
    if (bReadMax(source, item, u"+1", value, noRow, errors)) {
        if (noRow || value.bIsNullOrUntyped())
            value.SetInt64(1);
        if (bConvertForItem(value, source, item, errors))
            return true;
    }
    if (errors)
        errors->InsertMessage(MessageId::AutoIdFailed, source.pszGetFileName(), item.pszGetName());
    return false;
}

bool CAutoNumber::bGetMaxValue(CRecordSource& source, const CDataItem& item, CTypedValue& value,
                               CErrorContext* errors) {
    bool noRow = true;
    if (!bReadMax(source, item, {}, value, noRow, errors))
        return false;
    if (noRow) {
        return bReport({errors, &source.Connection()}, ErrorId::AutoIdQueryEmpty, kSite,
                       OnItem{source.pszGetFileName(), item.pszGetName()});
    }
    return value.bIsNull() || bConvertForItem(value, source, item, errors);
}

}  // namespace ov
