// The SQL that a connection runs for itself: each statement on a new result that the driver's SQL functions
// make for it.
#include "framework/driver/driver.h"
#include "sql/connection/connection_base.h"
#include "sql/functions/sql_functions.h"
#include "sql/result/sql_result.h"

namespace ov {

Ref<CSqlResult> CConnectionBase::pNewResult(CErrorContext* errors) {
    CDriver* const driver = pRequireDriver(errors);
    ISqlService* const functions = driver ? driver->pGetSqlFunctions() : nullptr;
    return functions ? static_cast<CSqlFunctions*>(functions)->pNewResult(*this) : nullptr;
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
