#pragma once

#include "framework/driver/driver.h"

namespace ov {

// The driver that the host receives: its factories make the OLE DB form of every object.
class COleDbDriver final : public CDriver {
public:
    Ref<CTableDescription> pNewTableDescription(IConnection& connection) override;
    Ref<CRecordSource> pNewRecordSource(CTableDescription* table, IConnection& connection,
                                        CErrorContext* errors) override;
    Ref<CDataItem> pNewDataItem(IItemDescription& description) override;
    Ref<IStatement> pNewSqlStatement(IConnection& connection) override;
    Ref<CItemValueBuffer> pNewValueBuffer(IConnection& connection) override;
    Ref<IValueRef> pNewValueRef(CItemValueBuffer& value, size_t position, ValueRefFlags flags,
                                TextView name) override;

    bool bTableExists(bool& exists, TextView table, IConnection& connection) override;
    Flag bListProviderTypes(IConnectionDescription* description, CTypedValue* list) override;
    Flag bListProviders(CTypedValue* list) override;

private:
    Ref<IConnection> pNewConnection(TextView key, IConnectionDescription& description) override;
    Ref<ISqlService> pNewSqlFunctions(CErrorContext& errors) override;
    bool bListRelations(IConnection& connection, TextView name, ITableDescription* table, CTypedValue& list,
                        uint32_t options) override;
};

}  // namespace ov
