// What a keyed scan and the SQL fetch take from the heap. The provider's share is found with a bare loop, and
// left out.
#include <malloc.h>

#include <algorithm>

#include "bench/bench.h"
#include "bench/sample_file.h"
#include "bench/sql_fetch.h"
#include "testbed/host/host.h"

namespace {

int64_t allocationCount = 0;

}  // namespace

// These stand in front of the C library's own for the whole process, so they see new and the host's strings
// too.
extern "C" {
void* __libc_malloc(size_t size);                // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(size_t count, size_t size);  // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* block, size_t size);  // NOLINT(bugprone-reserved-identifier)

[[gnu::visibility("default")]] void* malloc(size_t size) noexcept {
    ++allocationCount;
    return __libc_malloc(size);
}

[[gnu::visibility("default")]] void* calloc(size_t count, size_t size) noexcept {
    ++allocationCount;
    return __libc_calloc(count, size);
}

[[gnu::visibility("default")]] void* realloc(void* block, size_t size) noexcept {
    ++allocationCount;
    return __libc_realloc(block, size);
}
}

namespace ov::bench {
namespace {

struct Heap {
    int64_t bytes;        // in use
    int64_t allocations;  // ever made

    static Heap Now() {
        const struct mallinfo2 heap = mallinfo2();
        return {static_cast<int64_t>(heap.uordblks + heap.hblkhd), allocationCount};
    }
    Heap operator-(const Heap& other) const { return {bytes - other.bytes, allocations - other.allocations}; }
};

struct ScanUse {
    Heap atLastRow;
    Heap afterClose;
};

ScanUse UseByModule(testbed::Session& session) {
    const Heap before = Heap::Now();
    Heap atLastRow{};
    {
        SampleFile file(session, "sample");
        RequireRows(file.nScan(), nSampleRows());
        atLastRow = Heap::Now();
    }
    return {atLastRow - before, Heap::Now() - before};
}

Heap UseByAdo(ado::Connection& connection, const AdoQuery& query) {
    const Heap before = Heap::Now();
    const Ref<ado::Recordset> rows = testbed::client::Open(connection, query.sql, query.options);
    RequireRows(nReadRows(*rows), nSampleRows());
    return Heap::Now() - before;
}

ScanUse MeasureScan() {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::Session session(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { SampleFile(session, "sample").First("id"); }).back();

    // The first scan on each connection fills the database's page cache.
    UseByModule(session);
    UseByAdo(*connection, query);
    const ScanUse use = UseByModule(session);
    return {use.atLastRow - UseByAdo(*connection, query), use.afterClose};
}

double PerRow(Heap ScanUse::*moment, int64_t Heap::*figure) {
    static const ScanUse use = MeasureScan();
    return static_cast<double>(std::max<int64_t>(use.*moment.*figure, 0)) / nSampleRows();
}

// A keyed scan reads each row into the images that it already has: what it keeps, and the blocks that it asks
// for, do not grow with the rows.
const Measure kBytes(
    "scan_bytes_per_row", AtMost{0.1}, [] { return PerRow(&ScanUse::atLastRow, &Heap::bytes); }, Gauge::Heap);

const Measure kAllocations(
    "scan_allocations_per_row", AtMost{0.01}, [] { return PerRow(&ScanUse::atLastRow, &Heap::allocations); },
    Gauge::Heap);

// The SQL fetch makes each text in the block that the host's variable already has, when it fits. The loop
// that makes the same texts over bare ADO allocates as the host's converter does, and so does the fetch.
double nFetchAllocationsPerValue() {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::SqlConnection sql(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { sql.Execute(kSqlFetchQuery); }).back();
    const auto allocations = [](auto fetch) {
        const int64_t before = allocationCount;
        RequireRows(fetch(), nSampleRows());
        return allocationCount - before;
    };
    const int64_t byModule = allocations([&] { return nFetchAll(sql); });
    const int64_t byAdo = allocations([&] { return nFetchTextsByAdo(*connection, query); });
    const auto values = static_cast<double>(nSampleRows() * sql.Execute(kSqlFetchQuery).ColumnCount());
    return static_cast<double>(std::max<int64_t>(byModule - byAdo, 0)) / values;
}

const Measure kFetchAllocations("sql_fetch_allocations_per_value", AtMost{0.01}, nFetchAllocationsPerValue,
                                Gauge::Heap);

// The allocator counts the few blocks that it keeps at hand as in use.
const Measure kLeft(
    "scan_bytes_per_row_after_close", AtMost{0.1}, [] { return PerRow(&ScanUse::afterClose, &Heap::bytes); },
    Gauge::Heap);

}  // namespace
}  // namespace ov::bench
