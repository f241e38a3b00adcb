// Reading a whole table in the order of its primary key.
#include <sql.h>
#include <sqlext.h>

#include <array>

#include "bench/bench.h"
#include "bench/sample_file.h"
#include "testbed/host/host.h"

namespace ov::bench {
namespace {

void Scan(testbed::Session& session, size_t rows) {
    RequireRows(SampleFile(session, "sample").nScan(), rows);
}

AdoQuery ScanQuery(testbed::Session& session) {
    return QueriesOf([&] { SampleFile(session, "sample").First("id"); }).back();
}

// The least that a program can do for each row: ODBC writes every column into a buffer of its own C type,
// bound once. The texts have the room of their columns.
size_t nScanByBoundOdbc(testbed::COdbcConnection& connection, const std::string& query) {
    struct Column {
        int16_t cType;
        std::ptrdiff_t size;
    };
    constexpr std::array kColumns = {
        Column{SQL_C_SLONG, sizeof(SQLINTEGER)},
        Column{SQL_C_WCHAR, 41 * sizeof(SQLWCHAR)},
        Column{SQL_C_WCHAR, 21 * sizeof(SQLWCHAR)},
        Column{SQL_C_SSHORT, sizeof(SQLSMALLINT)},
        Column{SQL_C_DOUBLE, sizeof(SQLDOUBLE)},
        Column{SQL_C_DOUBLE, sizeof(SQLDOUBLE)},
        Column{SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)},
        Column{SQL_C_BIT, sizeof(SQLCHAR)},
    };
    constexpr std::ptrdiff_t kRoom = 41 * sizeof(SQLWCHAR);
    std::array<std::array<char, kRoom>, kColumns.size()> buffers{};
    std::array<std::ptrdiff_t, kColumns.size()> lengths{};

    testbed::COdbcStatement rows = connection.Execute(query);
    for (size_t column = 0; column < kColumns.size(); ++column) {
        rows.BindColumn(column, kColumns[column].cType, buffers[column].data(), kColumns[column].size,
                        &lengths[column]);
    }
    size_t count = 0;
    while (rows.bFetch())
        ++count;
    return count;
}

const Measure kAgainstAdo("keyed_scan_vs_ado", AtMost{1.20}, [] {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = ScanQuery(session);
    return Ratio([&] { Scan(session, nSampleRows()); },
                 [&] { RequireRows(nScanByAdo(*connection, query), nSampleRows()); });
});

// For information: what the module and the stand-in ADO under it cost together over ODBC itself.
const Measure kAgainstOdbc("keyed_scan_vs_odbc", AtMost{}, [] {
    SampleDatabase database;
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    const AdoQuery query = ScanQuery(session);
    if (!query.options.parameters.empty())
        throw std::runtime_error("The scan's SELECT has parameters: " + query.sql);
    return Ratio([&] { Scan(session, nSampleRows()); },
                 [&] { RequireRows(nScanByBoundOdbc(database.Odbc(), query.sql), nSampleRows()); });
});

const Measure kGrowth("scan_growth", AtMost{1.05}, [] {
    const SampleDatabase large;
    const SampleDatabase small(nSampleRows() / kGrowthFactor);
    const testbed::Host host;
    testbed::Session onLarge(host.Driver(), large.Settings());
    testbed::Session onSmall(host.Driver(), small.Settings());
    return Ratio([&] { Scan(onLarge, nSampleRows()); },
                 [&] {
                     for (size_t scan = 0; scan < kGrowthFactor; ++scan)
                         Scan(onSmall, nSampleRows() / kGrowthFactor);
                 });
});

}  // namespace
}  // namespace ov::bench
