// Enough of the module around a target, with no database behind it.
#pragma once

#include "framework/ports/cursor.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "fuzz/targets/input.h"
#include "oledb/driver/oledb_driver.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/database_kind.h"
#include "testbed/host/host_item.h"

namespace ov::fuzz {

// It keeps the last statement that it was asked to run.
class OfflineConnection final : public CConnectionBase {
public:
    explicit OfflineConnection(DatabaseKind database);

    // It runs no cursor.
    Ref<ICursor> pNewCursor(ICursorOwner&) override { return nullptr; }
    bool bOpen(CErrorContext*) override { return true; }
    bool bIsOpen() const override { return true; }
    bool bClose(CErrorContext*) override { return true; }
    bool bExecuteSql(TextView sql, CErrorContext*) override;

    const DatabaseKind kind;
    CWideString sent;

private:
    void FillTypeNames(CSqlTypeNameMap&) override {}
};

struct Offline {
    // One byte chooses the kind of database, by its number.
    explicit Offline(Input& input);

    Ref<CRecordLayout> pNewLayout(const std::vector<testbed::ItemDeclaration>& items) const;

    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    const Ref<CErrorContext> errors = MakeRef<CErrorContext>();
    const Ref<OfflineConnection> connection;
};

// One item of each type that holds plain data, named "a", "b" and so on.
std::vector<testbed::ItemDeclaration> ItemsOfEveryType();

// A value of the host's: one byte for its type, then its data. It may well be out of its type's range.
CTypedValue TakeValue(Input& input);

}  // namespace ov::fuzz
