// Enough of the module around a target, with no database behind it.
#pragma once

#include "foundation/text/code_pages.h"
#include "framework/description/table_description.h"
#include "framework/ports/cursor.h"
#include "framework/ports/statement.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "framework/source/record_source.h"
#include "fuzz/targets/input.h"
#include "oledb/ado/variant_value_buffer.h"
#include "oledb/driver/oledb_driver.h"
#include "oledb/source/oledb_data_item.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/database_kind.h"
#include "sql/result/sql_result.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/host_item.h"

namespace ov::fuzz {

// A connection of the given kind that reaches no database: it is open from the start, and of what lives on a
// connection it makes only value buffers, in the driver's form, for the items of a layout and the values of a
// statement.
class UnreachableConnection : public CConnectionBase {
public:
    UnreachableConnection(TextView name, DatabaseKind kind)
        : CConnectionBase(name, *MakeRef<testbed::ConnectionDescription>(), kWideCodePage) {
        SetDialect(DialectOf(kind));
    }

    bool bOpen(CErrorContext*) override { return true; }
    bool bIsOpen() const override { return true; }
    bool bClose(CErrorContext*) override { return true; }

    Ref<CItemValueBuffer> pNewValueBuffer() override { return MakeRef<CVariantValueBuffer>(this); }
    Ref<CTableDescription> pNewTableDescription() override { return nullptr; }
    Ref<CRecordSource> pNewRecordSource(CTableDescription*, CErrorContext*) override { return nullptr; }
    Ref<ICursor> pNewCursor(ICursorOwner&) override { return nullptr; }
    Ref<IStatement> pNewSqlStatement() override { return nullptr; }
    Ref<CDataItem> pNewDataItem(IItemDescription& description) override {
        return COleDbDataItem::pNewFor(description);
    }
    Ref<CSqlResult> pNewResult() override { return nullptr; }
    bool bTableExists(bool&, TextView, CErrorContext*) override { return false; }
    bool bListTables(CTypedValue&, uint32_t, CErrorContext*) override { return false; }
    bool bListRelations(CTypedValue&, TextView, ITableDescription*, uint32_t, CErrorContext*) override {
        return false;
    }

private:
    void FillTypeNames(CSqlTypeNameMap&) override {}
};

// It keeps the last statement that it was asked to run.
class OfflineConnection final : public UnreachableConnection {
public:
    explicit OfflineConnection(DatabaseKind database);

    bool bExecuteSql(TextView sql, CErrorContext*) override;

    const DatabaseKind kind;
    CWideString sent;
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
