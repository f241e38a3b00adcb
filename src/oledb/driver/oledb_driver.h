#pragma once

#include "framework/driver/driver.h"

namespace ov {

// The driver that the host receives: its factories make the OLE DB connections and SQL functions, and its
// connections make what lives on them.
class COleDbDriver final : public CDriver {
public:
    Flag bListProviderTypes(IConnectionDescription* description, CTypedValue* list) override;
    Flag bListProviders(CTypedValue* list) override;

private:
    Ref<IConnection> pNewConnection(TextView key, IConnectionDescription& description) override;
    Ref<ISqlService> pNewSqlFunctions(CErrorContext& errors) override;
};

}  // namespace ov
