/*
 * Builds a throwaway SQLite table with predictable contents and provides the ADO side of the
 * comparisons. A measure creates the database, records with QueriesOf what the module opens, and
 * replays that query through nScanByAdo. RequireRows turns a count that is too low or too high
 * into an exception, which fails the measure.
 */
#include "bench/sample_database.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "bench/bench.h"
#include "testbed/ado/calls.h"

namespace ov::bench {

namespace client = testbed::client;

size_t nSampleRows() {
    return nScaled(200'000);
}

// The random name keeps apart two databases that are alive at once, as in the growth measures.
// m_source must stay declared before m_odbc, which is built from it.
SampleDatabase::SampleDatabase(size_t rows)
    : m_source{.database = (std::filesystem::temp_directory_path() /
                            ("ov-bench-" + std::to_string(std::random_device()()) + ".db"))
                               .string()},
      m_odbc(m_source, testbed::IfMissing::Create) {
    m_odbc.Execute(
        R"(CREATE TABLE sample (id INTEGER PRIMARY KEY, name VARCHAR(40), city VARCHAR(20), quantity SMALLINT,
        price NUMERIC(12,2), weight DOUBLE, created TIMESTAMP, active BOOLEAN))");
    // Every value follows from n, so each run gets the same rows: row 20 has no city, as 20 % 10
    // is 0, row 4 has Zürich, and row 12345 has the price 123.45.
    m_odbc.Execute(R"(INSERT INTO sample
        WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers LIMIT )" +
                   std::to_string(rows) + R"()
        SELECT n, 'Customer number ' || (n * 7919 % 1000003), iif(n % 10 = 0, NULL, iif(n % 4 = 0, 'Zürich', 'Lisbon')), n % 1000,
               n % 100000 / 100.0, n / 7.0, datetime(1700000000 + n * 61, 'unixepoch'), n % 2
        FROM numbers)");
}

SampleDatabase::~SampleDatabase() {
    std::remove(m_source.database.c_str());
}

Ref<ado::Connection> SampleDatabase::Connect() const {
    return client::Connect("Data source=\"" + m_source.database + '"');
}

std::vector<AdoQuery> QueriesOf(const std::function<void()>& work) {
    // The log must exist before the work runs. Parameters are not taken over, and work that opens
    // nothing gives an empty list, on which back() is not allowed.
    const testbed::CCallLog log;
    work();
    std::vector<AdoQuery> queries;
    for (const testbed::Call& open : log.GetCalls("Recordset.Open")) {
        queries.push_back({open.text,
                           {.location = ado::CursorLocation{open.numbers.at(0)},
                            .type = ado::CursorType{open.numbers.at(1)},
                            .lock = ado::LockType{open.numbers.at(2)}}});
    }
    return queries;
}

size_t nReadRows(ado::Recordset& rows) {
    const std::vector<Ref<ado::Field>> fields = client::FieldsOf(rows);
    com::Variant value;
    size_t count = 0;
    for (; !client::bIsEof(rows); client::Check(rows.MoveNext()), ++count) {
        for (const Ref<ado::Field>& field : fields)
            client::Check(field->get_Value(value.Out()));
    }
    return count;
}

size_t nScanByAdo(ado::Connection& connection, const AdoQuery& query) {
    return nReadRows(*client::Open(connection, query.sql, query.options));
}

void RequireRows(size_t found, size_t expected) {
    if (found != expected)
        throw std::runtime_error(std::to_string(found) + " rows, not " + std::to_string(expected));
}

}  // namespace ov::bench
