// Providers report most refused writes alike. This finds out what the refusal was about.
#pragma once

#include "framework/ports/change_kind.h"
#include "ov/record_options.h"

namespace ov {

class CAdoRecordset;
class CErrorContext;
class ICursorOwner;
class IConnection;

// Turns the error just recorded into a missing value, a duplicate key or an integrity violation, when it can
// tell. The provider's own texts and codes stay in the error. The row's edit must have been cancelled.
void ExplainRefusedWrite(ICursorOwner& owner, IConnection& connection, CAdoRecordset& rowset,
                         ChangeKind write, WriteOptions options, CErrorContext& errors);

}  // namespace ov
