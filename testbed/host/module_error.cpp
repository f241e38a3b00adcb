#include "testbed/host/module_error.h"

#include "testbed/values/script_value.h"

namespace ov::testbed {

ModuleError::ModuleError(IErrorContext& errors)
    : std::runtime_error(errors.nGetKind() == ErrorKind::None ? "the call failed without saying why"
                                                              : Narrow(errors.pszGetMessage())),
      kind(errors.nGetKind()),
      id(errors.nGetErrorId()),
      level(errors.nGetLevel()),
      table(Narrow(errors.pszGetTableName())),
      item(Narrow(errors.pszGetItemName())) {}

}  // namespace ov::testbed
