// The table that the measures work on, and the bare ADO loop that they compare with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testbed/ado/client.h"
#include "testbed/ado/odbc.h"
#include "testbed/host/connection_description.h"

namespace ov::bench {

// The rows of the sample: 200,000, or a tenth of that when instructions are counted.
size_t nSampleRows();
// A measure of growth compares the sample with one that is this many times smaller.
inline constexpr size_t kGrowthFactor = 10;

// A SQLite file with the table "sample": id (the primary key, from 1), name, city, quantity, price, weight,
// created and active.
class SampleDatabase {
public:
    explicit SampleDatabase(size_t rows = nSampleRows());
    ~SampleDatabase();

    testbed::ConnectionSettings Settings() const {
        return {.name = m_source.database, .dataSource = m_source.database};
    }
    Ref<ado::Connection> Connect() const;
    testbed::COdbcConnection& Odbc() { return m_odbc; }

private:
    const testbed::DataSource m_source;
    testbed::COdbcConnection m_odbc;
};

struct AdoQuery {
    std::string sql;
    testbed::client::OpenOptions options;
};

// What the module asks ADO to open during the work, so that a baseline can ask the same.
std::vector<AdoQuery> QueriesOf(const std::function<void()>& work);

// Both read every value of every row, and answer the number of rows.
size_t nReadRows(ado::Recordset& rows);
size_t nScanByAdo(ado::Connection& connection, const AdoQuery& query);

// So that a side which did less than its work cannot win.
void RequireRows(size_t found, size_t expected);

}  // namespace ov::bench
