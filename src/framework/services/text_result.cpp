/*
 * Builds a shared string from the text and hands it to the value only once the assignment has
 * succeeded.
 */
#include "framework/services/text_result.h"

#include "foundation/text/ref_string.h"
#include "foundation/values/typed_value.h"
#include "framework/services/error_context.h"

namespace ov {

bool bSetTextResult(CTypedValue& value, TextView text, CErrorContext* errors) {
    CRefString shared;
    if (shared.nAssign(text) != ResultCode::Ok)
        return bReportOutOfMemory(errors);
    value.SetRefText(shared);
    return true;
}

}  // namespace ov
