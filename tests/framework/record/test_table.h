// A record layout on a connection that reaches no database.
#pragma once

#include <gmock/gmock.h>

#include "../../support/printers.h"
#include "framework/ports/cursor.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "fuzz/targets/offline.h"
#include "oledb/driver/oledb_driver.h"
#include "sql/connection/database_kind.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/host_table.h"

namespace ov::test {

using testbed::ItemDeclaration;
using testbed::Value;

// Digits that the host's conversions would not let through.
inline Value RawDate(ByteView digits) {
    // The digits go straight into the typed value, past the conversions that Value makes from its
    // constructor arguments.
    Value value;
    value.Typed()->SetAnsiDate(digits);
    return value;
}

class IdleConnection final : public fuzz::UnreachableConnection {
public:
    explicit IdleConnection(DatabaseKind kind) : UnreachableConnection(u"idle", kind) {}
};

// Holds a layout together with what it was built from. The methods are const but hand out items
// and records that can be changed, so tests can declare their tables const.
class TestTable {
public:
    explicit TestTable(const std::vector<ItemDeclaration>& items, DatabaseKind kind = DatabaseKind::Sqlite)
        : connection(MakeRef<IdleConnection>(kind)), description(testbed::DeclareTable("t", items)) {
        // All members are set by now, including those initialized at their declaration. EXPECT is
        // used because ASSERT returns from the function, which a constructor does not allow.
        EXPECT_TRUE(layout->bBuild(*description, nullptr, *connection, errors.Get()));
    }

    CDataItem& operator[](std::string_view name) const {
        // The name must be one of the table's items, as the result is dereferenced unchecked.
        return *layout->pFindItemByName(testbed::Widen(name));
    }
    CRecord& Current() const { return *layout->pGetCurrentRecord(); }

    // Gives the first items these values.
    CRecord& Fill(const std::vector<Value>& values) const {
        // Values go by position and must not outnumber the items; items after the last value keep
        // what they hold.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(layout->GetItems()[i]->bSetValue(*values[i].Typed(), 0, errors.Get()));
        return Current();
    }

    std::string Text(std::string_view name) const {
        Value value;
        EXPECT_TRUE((*this)[name].bGetValue(*value.Typed(), 0, errors.Get()));
        return value.Text();
    }

    // Members are destroyed in reverse order, so the layout's reference goes first and the
    // driver's last.
    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    const Ref<CErrorContext> errors = MakeRef<CErrorContext>();
    const Ref<IdleConnection> connection;
    const Ref<ITableDescription> description;
    const Ref<CRecordLayout> layout = MakeRef<CRecordLayout>(nullptr);
};

}  // namespace ov::test
