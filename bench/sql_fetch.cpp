// Reading a whole result through the SQL functions, which give every value as a text.
#include "bench/bench.h"
#include "bench/sample_database.h"
#include "testbed/host/host.h"
#include "testbed/host/sql_connection.h"

namespace ov::bench {
namespace {

constexpr char kQuery[] = "SELECT * FROM sample";

size_t nFetchAll(testbed::SqlConnection& sql) {
    testbed::SqlResult result = sql.Execute(kQuery);
    std::vector<testbed::Value> variables(result.ColumnCount());
    size_t count = 0;
    for (; result.Fetch(); ++count) {
        int32_t column = 0;
        for (testbed::Value& variable : variables) {
            if (!sql.Functions().bGetColumnText(variable.Typed(), 0, result.Id(), ++column, 0))
                throw sql.LastError();
        }
    }
    return count;
}

const Measure kMeasure("sql_fetch_vs_ado", AtMost{1.5}, [] {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::SqlConnection sql(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { sql.Execute(kQuery); }).back();
    return Ratio([&] { RequireRows(nFetchAll(sql), kSampleRows); },
                 [&] { RequireRows(nScanByAdo(*connection, query), kSampleRows); });
});

}  // namespace
}  // namespace ov::bench
