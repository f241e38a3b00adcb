#pragma once

#include "framework/driver/table_lister.h"

namespace ov {

class CAdoxCatalog;
class COleDbConnection;

// Lists tables from the provider's catalog or, on Oracle, from the data dictionary. Never procedures.
class COleDbTableLister final : public CTableLister {
public:
    using CTableLister::CTableLister;

    // When a part of the catalog cannot be read, the value holds what was listed before it.
    bool bListTables(CTypedValue& list, COleDbConnection& connection, TableListOptions options,
                     CErrorContext* errors);

private:
    bool bListFromCatalog(CWideStringBuilder& lines, COleDbConnection& connection, TableListOptions options);
};

}  // namespace ov
