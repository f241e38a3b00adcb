// Reading a whole table in the order of its primary key.
#include "bench/bench.h"
#include "bench/sample_file.h"
#include "testbed/host/host.h"

namespace ov::bench {
namespace {

void Scan(testbed::Session& session, size_t rows) {
    RequireRows(SampleFile(session, "sample").nScan(), rows);
}

const Measure kAgainstAdo("keyed_scan_vs_ado", AtMost{1.5}, [] {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { SampleFile(session, "sample").First("id"); }).back();
    return Ratio([&] { Scan(session, kSampleRows); },
                 [&] { RequireRows(nScanByAdo(*connection, query), kSampleRows); });
});

const Measure kGrowth("scan_growth", AtMost{1.3}, [] {
    const SampleDatabase large;
    const SampleDatabase small(kSampleRows / kGrowthFactor);
    const testbed::Host host;
    testbed::Session onLarge(host.Driver(), large.Settings());
    testbed::Session onSmall(host.Driver(), small.Settings());
    return Ratio([&] { Scan(onLarge, kSampleRows); },
                 [&] {
                     for (size_t scan = 0; scan < kGrowthFactor; ++scan)
                         Scan(onSmall, kSampleRows / kGrowthFactor);
                 });
});

}  // namespace
}  // namespace ov::bench
