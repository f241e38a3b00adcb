// How a cursor finds the OLE DB form of the connection that its record source hands it.

#include <gmock/gmock.h>

#include "oledb/connection/oledb_connection.h"
#include "testbed/host/connection_description.h"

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

}  // namespace
}  // namespace ov
