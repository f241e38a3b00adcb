// Providers report most refused writes alike. This finds out what the refusal was about.
#pragma once

#include <optional>

#include "foundation/errors/error_id.h"
#include "framework/record/change_kind.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CAdoRecordset;
class CErrorContext;
class CRecordSource;

// Turns the error just recorded into a missing value, a duplicate key or an integrity violation, when it can
// tell. The provider's own texts and codes stay in the error. The row's edit must have been cancelled.
void ExplainRefusedWrite(CRecordSource& source, CAdoRecordset& rowset, ChangeKind write, WriteOptions options,
                         CErrorContext& errors);

// The error that a message of an Oracle database stands for, if it is about a constraint.
std::optional<ErrorId> FindOracleViolation(TextView message);

}  // namespace ov
