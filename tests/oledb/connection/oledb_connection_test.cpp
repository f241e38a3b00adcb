// How the driver's objects find the OLE DB form of a connection that the framework hands them.

#include <gmock/gmock.h>

#include "framework/ports/statement.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/driver/oledb_driver.h"
#include "testbed/host/connection_description.h"
#include "tests/framework/record/test_table.h"

namespace ov {
namespace {

Ref<COleDbConnection> MakeConnection(const char16_t* name) {
    return MakeRef<COleDbConnection>(name, *MakeRef<testbed::ConnectionDescription>());
}

TEST(OleDbConnection, EachLivingConnectionIsFoundAsItselfWhateverWentBefore) {
    const Ref<COleDbConnection> oldest = MakeConnection(u"oldest");
    Ref<COleDbConnection> middle = MakeConnection(u"middle");
    const Ref<COleDbConnection> newest = MakeConnection(u"newest");
    EXPECT_EQ(&COleDbConnection::Of(*middle), middle.Get());

    middle = nullptr;
    const IConnection& first = *oldest;
    const IConnection& last = *newest;
    EXPECT_EQ(&COleDbConnection::Of(first), oldest.Get());
    EXPECT_EQ(&COleDbConnection::Of(last), newest.Get());
}

TEST(OleDbConnection, TheDriverRefusesAConnectionThatItDidNotMake) {
    const auto driver = MakeRef<COleDbDriver>();
    const auto foreign = MakeRef<test::IdleConnection>(DatabaseKind::Sqlite);
    try {
        driver->pNewSqlStatement(*foreign);
        ADD_FAILURE() << "a statement was made on a connection of another kind";
    } catch (const _CXErrorModule17& error) {
        EXPECT_EQ(error.nGetErrorId(), ErrorId::UnknownConnection);
    }
}

}  // namespace
}  // namespace ov
