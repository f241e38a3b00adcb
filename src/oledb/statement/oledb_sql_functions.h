#pragma once

#include "sql/functions/sql_functions.h"

namespace ov {

// The language's SQL functions, on OLE DB statements and the provider's own catalogue.
class COleDbSqlFunctions final : public CSqlFunctions {
public:
    COleDbSqlFunctions(CDriver& driver, CErrorContext& errors) : CSqlFunctions(driver, errors) {}

    Flag bListProviderTypes(CTypedValue* list, int32_t connection, uintptr_t) override;
    // The filter is not used.
    bool bListTablesOfConnection(CTypedValue& list, IConnection& connection, TextView filter,
                                 ListOptions options) override;
};

}  // namespace ov
