// Searching for single records: by a SELECT in a table, and by an index in a query's rows held in memory.
#include "bench/bench.h"
#include "bench/sample_file.h"
#include "testbed/host/host.h"

namespace ov::bench {
namespace {

const size_t kTableSeeks = nScaled(5'000);
const size_t kIndexSeeks = nScaled(100'000);

// Scattered over all the rows, so that one search does not warm the way for the next.
int32_t nSoughtId(size_t seek, size_t rows) {
    constexpr size_t kStride = 7919;
    return static_cast<int32_t>(seek * kStride % rows + 1);
}

void Seek(SampleFile& file, size_t seeks, size_t rows) {
    size_t found = 0;
    for (size_t seek = 0; seek < seeks; ++seek) {
        found += file.Seek("id", nSoughtId(seek, rows)) ? 1 : 0;
        file.ReadVariables();
    }
    RequireRows(found, seeks);
}

void SeekByAdo(ado::Connection& connection, AdoQuery query) {
    size_t found = 0;
    for (size_t seek = 0; seek < kTableSeeks; ++seek) {
        query.options.parameters = {com::Variant::FromInt32(nSoughtId(seek, nSampleRows()))};
        found += nScanByAdo(connection, query);
    }
    RequireRows(found, kTableSeeks);
}

const Measure kAgainstAdo("seek_vs_ado", AtMost{1.12}, [] {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    SampleFile file(session, "sample");
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { Seek(file, 1, nSampleRows()); }).back();
    return Ratio([&] { Seek(file, kTableSeeks, nSampleRows()); }, [&] { SeekByAdo(*connection, query); });
});

// The sample's rows in memory. The first search fetches them and builds the index; the others run no SQL.
class RowsInMemory {
public:
    RowsInMemory(IDriver& driver, size_t rows)
        : m_rows(rows),
          m_database(rows),
          m_session(driver, m_database.Settings()),
          m_file(m_session, testbed::Unparsed("SELECT * FROM sample")) {
        m_file.SetReadOptions(ReadOption::NoRefresh);
        Seek(m_file, 1, rows);
        RequireRows(QueriesOf([&] { Seek(m_file, 2, rows); }).size(), 0);
    }

    void SeekMany() { Seek(m_file, kIndexSeeks, m_rows); }

private:
    const size_t m_rows;
    const SampleDatabase m_database;
    testbed::Session m_session;
    SampleFile m_file;
};

const Measure kGrowth("index_seek_growth", AtMost{1.30}, [] {
    const testbed::Host host;
    RowsInMemory large(host.Driver(), nSampleRows());
    RowsInMemory small(host.Driver(), nSampleRows() / kGrowthFactor);
    return Ratio([&] { large.SeekMany(); }, [&] { small.SeekMany(); });
});

}  // namespace
}  // namespace ov::bench
