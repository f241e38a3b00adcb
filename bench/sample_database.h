// The table that the measures work on, and the bare ADO loop that they compare with.
#pragma once

#include <string>
#include <string_view>

#include "platform/ado.h"
#include "testbed/ado/odbc.h"
#include "testbed/host/connection_description.h"

namespace ov::bench {

inline constexpr size_t kSampleRows = 200'000;

// A SQLite file with the table "sample": id (the primary key, from 1), name, city, quantity, price, weight,
// created and active.
class SampleDatabase {
public:
    explicit SampleDatabase(size_t rows = kSampleRows);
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

// Opens the query and reads every value of every row. Answers the number of rows.
size_t nScanByAdo(ado::Connection& connection, std::string_view sql);

// So that a side which did less than its work cannot win.
void RequireRows(size_t found, size_t expected);

}  // namespace ov::bench
