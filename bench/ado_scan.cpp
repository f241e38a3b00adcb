// The other measures compare the module with the ADO stand-ins. Slow stand-ins would hide its cost.
#include "bench/bench.h"
#include "bench/sample_database.h"
#include "testbed/ado/ado_classes.h"

namespace ov::bench {
namespace {

constexpr char kQuery[] = "SELECT * FROM sample";

// The cheapest reading there is: each value as the driver's own text, into one buffer, and nothing converted.
size_t nScanByOdbc(testbed::COdbcConnection& connection) {
    testbed::COdbcStatement rows = connection.Execute(kQuery);
    const size_t columns = rows.nGetColumnCount();
    std::string values;
    size_t count = 0;
    for (; rows.bFetch(); ++count) {
        values.clear();
        for (size_t column = 0; column < columns; ++column)
            rows.bAppendValue(column, testbed::OdbcForm::Text, values);
    }
    return count;
}

const Measure kMeasure("ado_scan_vs_odbc", AtMost{2.0}, [] {
    SampleDatabase database;
    const testbed::CAdoClasses classes;
    const Ref<ado::Connection> connection = database.Connect();
    return Ratio([&] { RequireRows(nScanByAdo(*connection, {kQuery}), nSampleRows()); },
                 [&] { RequireRows(nScanByOdbc(database.Odbc()), nSampleRows()); });
});

}  // namespace
}  // namespace ov::bench
