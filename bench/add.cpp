// Adding records in one transaction. Both sides write the first row of the sample again, under new ids.
#include "bench/bench.h"
#include "bench/sample_file.h"
#include "testbed/host/host.h"

namespace ov::bench {
namespace {

namespace client = testbed::client;

// 20,000 adds natively and 2,000 under callgrind, so the new ids run from 2 to 20,001 or to 2,001.
const auto kAdds = static_cast<int32_t>(nScaled(20'000));
constexpr int32_t kFirstNewId = 2;

void AddByModule(testbed::Session& session) {
    SampleFile file(session, "sample");
    file.First("id");
    // Read once, before the loop: the variables keep the values of row 1, so each pass changes
    // only the id.
    file.ReadVariables();
    session.Begin();
    for (int32_t id = kFirstNewId; id < kFirstNewId + kAdds; ++id) {
        file.Variable(0).Typed()->SetInt32(id);
        file.WriteVariables();
        file.Add(WriteOption::ForceAutoId);
    }
    session.Commit();
}

void AddByAdo(ado::Connection& connection) {
    int32_t level = 0;
    client::Check(connection.BeginTrans(&level));
    const Ref<ado::Recordset> rows = client::Open(connection, "SELECT * FROM sample", {.maxRecords = 1});
    const std::vector<Ref<ado::Field>> fields = client::FieldsOf(*rows);
    std::vector<com::Variant> values(fields.size());
    // This must come before the first AddNew, which makes the new record the one that the fields
    // refer to.
    for (size_t column = 0; column < fields.size(); ++column)
        client::Check(fields[column]->get_Value(values[column].Out()));

    // With both optional arguments left out, AddNew starts a blank record, the fields fill it, and
    // Update stores it.
    const com::Variant missing = com::Variant::Missing();
    for (int32_t id = kFirstNewId; id < kFirstNewId + kAdds; ++id) {
        values[0] = com::Variant::FromInt32(id);
        client::Check(rows->AddNew(missing, missing));
        for (size_t column = 0; column < fields.size(); ++column)
            client::Check(fields[column]->put_Value(values[column]));
        client::Check(rows->Update(missing, missing));
    }
    client::Check(connection.CommitTrans());
}

const Measure kMeasure("add_vs_ado", AtMost{1.08}, [] {
    SampleDatabase database(1);
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    // Ratio runs this before each side. Without it the second side would insert id 2 again and
    // break the primary key.
    const auto removeAdded = [&] { database.Odbc().Execute("DELETE FROM sample WHERE id > 1"); };

    // An uncounted pass shows that the module really adds kAdds rows to the one already there; the
    // first reset then removes them.
    AddByModule(session);
    RequireRows(nScanByAdo(*connection, {"SELECT * FROM sample"}), 1 + kAdds);
    return Ratio([&] { AddByModule(session); }, [&] { AddByAdo(*connection); }, removeAdded);
});

}  // namespace
}  // namespace ov::bench
