// The SQL that a connection runs for itself: each statement on a new result of its own.
#include "framework/services/error_context.h"
#include "sql/connection/connection_base.h"
#include "sql/result/sql_result.h"

namespace ov {

bool CConnectionBase::bExecuteSql(TextView sql, CErrorContext* errors) {
    const Ref<CSqlResult> result = pNewResult();
    return result && result->bExecute(sql, nullptr, errors);
}

bool CConnectionBase::bExecuteAndReadValue(CTypedValue& value, int32_t column, TextView sql,
                                           CErrorContext* errors) {
    const Ref<CSqlResult> result = pNewResult();
    return result && result->bExecuteScalar(value, column, sql, errors);
}

}  // namespace ov
