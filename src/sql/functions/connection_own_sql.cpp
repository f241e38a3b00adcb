// The SQL that a connection runs for itself: each statement on a new result that the driver's SQL functions
// make for it.
#include "framework/driver/driver.h"
#include "framework/services/error_context.h"
#include "sql/connection/connection_base.h"
#include "sql/functions/sql_functions.h"
#include "sql/result/sql_result.h"

namespace ov {
namespace {

using ConnectionSite = SiteIn<SourceFile::ConnectionBase>;

}  // namespace

Ref<CSqlResult> CConnectionBase::pNewResult(CErrorContext* errors) {
    CDriver* const driver = pRequireDriver(errors);
    ISqlService* const service = driver ? driver->pGetSqlFunctions() : nullptr;
    if (!service)
        return nullptr;
    // The driver's SQL functions are the SQL ones, which make the results of its access method.
    if (CSqlFunctions* const functions = CSqlFunctions::pFind(*service))
        return functions->pNewResult(*this);
    bReport({errors, this}, ErrorId::InternalError, ConnectionSite{7}, SourceFile::ConnectionBase, 7);
    return nullptr;
}

bool CConnectionBase::bExecuteSql(TextView sql, CErrorContext* errors) {
    const Ref<CSqlResult> result = pNewResult(errors);
    return result && result->bExecute(sql, nullptr, errors);
}

bool CConnectionBase::bExecuteAndReadValue(CTypedValue& value, int32_t column, TextView sql,
                                           CErrorContext* errors) {
    const Ref<CSqlResult> result = pNewResult(errors);
    return result && result->bExecuteScalar(value, column, sql, errors);
}

}  // namespace ov
