// A host that loads the module and takes two tables through their whole life.
//
//   tour                                         on a SQLite file of its own
//   tour [--system-ado] PROVIDER DATA_SOURCE     on another database
//
// --system-ado leaves Windows' own ADO in place of the testbed's.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "examples/tour/printing.h"
#include "foundation/scope.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "testbed/host/sql_connection.h"

namespace tour {
namespace {

using namespace ov;
using namespace ov::testbed;

// The names of the items make the header row, and the records follow in the order of `key`. The
// walk moves the file's own position, so a caller cannot count on the record that was current
// before.
void PrintRecords(DataFile& file, std::string_view key, std::initializer_list<std::string_view> items) {
    std::vector<std::string> rows(1);
    for (const std::string_view item : items)
        rows.front().append(rows.front().empty() ? "" : "|").append(item);
    for (bool found = file.First(key); found; found = file.Next())
        rows.push_back(file.Row(items));
    PrintTable(rows);
}

void AddAndRead(DataFile& customers) {
    PrintHeading("Add records, and read them in the order of a key");
    customers.Add({{"name", "Noether"}, {"city", "Göttingen"}, {"born", Value::Date("18820323")}});
    customers.Add({{"name", "Lovelace"}, {"city", "London"}, {"born", Value::Date("18151210")}});
    customers.Add({{"name", "O'Brien"}, {"city", "Łódź"}});
    customers.Add({{"name", "Hopper"}, {"city", "New York"}, {"born", Value::Date("19061209")}});
    PrintRecords(customers, "name", {"id", "name", "city", "born"});
}

void SearchAndChange(Session& session, DataFile& customers) {
    PrintHeading("Search and modify; delete, and roll that back; filter");
    // Modify works on the record that the search found, here Hopper, so it must not run after a
    // search that failed.
    if (customers.SeekPrefix("name", "Hop"))
        customers.Modify({{"city", "Arlington"}});

    // RunSql later refers to customer ids, so the deleted record has to come back before the tour
    // goes on.
    session.Begin();
    if (customers.Seek("name", "Noether"))
        customers.Delete();
    session.Rollback();

    // Hopper, Lovelace and Noether lie between the bounds, while O'Brien sorts after a bare "O".
    // That Noether is listed shows that the rollback worked.
    customers.Filter("name", {"H"}, {"O", false});
    PrintRecords(customers, "name", {"name", "city"});
    // The same DataFile is used again after this, and must see all its records.
    customers.EnableFilter(false);
}

// Relies on the unique key on "name" and on the Lovelace that AddAndRead has stored.
void ShowAFailure(DataFile& customers) {
    PrintHeading("A refused write, as the user sees it");
    const ModuleError error = ErrorOf([&] { customers.Add({{"name", "Lovelace"}}); });
    // Another kind of error must not pass for the expected one, so it ends the tour.
    if (error.kind != ErrorKind::DuplicateKey)
        throw std::runtime_error("a second Lovelace was not refused as a duplicate");
    // The report goes on with the cursor, the connection and the place of the failure.
    const std::string_view report = error.what();
    // Without that marker find gives npos, and the whole report is printed. The view points into
    // `error`, which has to outlive it.
    PrintLines(report.substr(0, report.find("\r\nModule:")));
}

void RunSql(SqlConnection& sql) {
    PrintHeading("Run SQL with parameters, in a transaction");
    sql.Execute(
        "CREATE TABLE tour_sale (customer INTEGER REFERENCES tour_customer (id), item VARCHAR(20), "
        "amount INTEGER)");
    sql.Begin();
    // The foreign key needs customers 1 and 2 to exist, so AddAndRead must have run, and its
    // records must still be there.
    sql.Execute("INSERT INTO tour_sale VALUES (?, ?, ?)", {1, "Rings", 120});
    sql.Execute("INSERT INTO tour_sale VALUES (?, ?, ?)", {1, "Ideals", 80});
    // The value looks like the end of a statement, but as a parameter it is stored as plain text.
    sql.Execute("INSERT INTO tour_sale VALUES (?, ?, ?)", {2, "Cards'); --", 45});
    // ReadAJoin reads these rows through the Session, not through this connection, so they must be
    // committed by then.
    sql.Commit();

    std::vector<std::string> rows = sql.Execute("SELECT item, amount FROM tour_sale ORDER BY amount").Lines();
    // PrintTable takes the first row for the header, and the query's lines hold just the data.
    rows.insert(rows.begin(), "item|amount");
    PrintTable(rows);
}

void ReadAJoin(Session& session) {
    PrintHeading("Open a parsed join as a data file");
    // All three amounts exceed 10, so customer 1 totals 120 + 80 = 200 and customer 2 totals 45.
    DataFile totals(session, Parsed("SELECT c.name AS name, SUM(s.amount) AS total "
                                    "FROM tour_customer c JOIN tour_sale s ON s.customer = c.id "
                                    "WHERE s.amount > :least GROUP BY c.name",
                                    {{"least", 10}}));
    PrintRecords(totals, "name", {"name", "total"});
}

void ListTheCatalogue(Session& session) {
    PrintHeading("List tables and relations");
    PrintLines(session.ListTables({TableListOption::UserTables, TableListOption::Sorted}));
    PrintLines(session.ListRelations("tour_sale"));
}

// The steps build on one another: tour_customer must exist before tour_sale can refer to it, and
// the join needs rows in both tables.
void Run(IDriver& driver, const testbed::ConnectionSettings& settings) {
    Session session(driver, settings);
    // The tour drops both tables at its end, so it stops here, before changing anything, when one
    // of them is not its own.
    if (session.bTableExists("tour_customer") || session.bTableExists("tour_sale"))
        throw std::runtime_error("the database has a table tour_customer or tour_sale already");

    PrintHeading("Create the table tour_customer from its description");
    // tour_sale refers to "id", and ShowAFailure needs "name" to be unique.
    const auto description = DeclareTable("tour_customer", {{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
                                                            {"name", ItemType::WideText, 30, KeyFlag::Unique},
                                                            {"city", ItemType::WideText, 30},
                                                            {"born", ItemType::Date}});
    DataFile customers(session, description, Opening::Create);
    AddAndRead(customers);
    SearchAndChange(session, customers);
    ShowAFailure(customers);

    SqlConnection sql(driver, settings);
    RunSql(sql);
    ReadAJoin(session);
    ListTheCatalogue(session);

    PrintHeading("Drop both tables");
    // The table with the foreign key goes first, since its rows still refer to tour_customer.
    sql.Execute("DROP TABLE tour_sale");
    customers.Drop();
}

int Main(std::vector<std::string> arguments) {
    // The flag may stand anywhere, and is taken out before the rest is counted.
    const bool systemAdo = std::erase(arguments, "--system-ado") > 0;
    // Passes with two arguments left, or with none and no flag. A lone --system-ado leaves none
    // but still gets the usage text.
    if (arguments.size() != 2 && (systemAdo || !arguments.empty())) {
        std::cerr << "usage: tour [[--system-ado] PROVIDER DATA_SOURCE]\n";
        return 2;
    }
    const Host host(systemAdo ? Ado::System : Ado::StandIn);
    std::cout << "Loaded ov230oldb, version " << TheModule().CheckVersion() << ", in a " << sizeof(void*) * 8
              << "-bit host\n";
    if (!arguments.empty()) {
        Run(host.Driver(), {.provider = arguments[0], .dataSource = arguments[1]});
        return 0;
    }

    // To SQLite an empty file is an empty database.
    const std::string file = "ov-tour.db";
    // Opening for output also empties a file left from before, whose tables would make Run refuse
    // to start.
    std::ofstream{file}.close();
    // Runs when Run throws as well, and by then Run's own connections have been destroyed.
    const ScopeExit removeFile([&] { std::remove(file.c_str()); });
    Run(host.Driver(), {.name = "tour", .provider = "MSDASQL", .dataSource = file});
    return 0;
}

}  // namespace
}  // namespace tour

int main(int argc, char** argv) {
    try {
        // Two char** in braces select the vector's range constructor, which makes a string of each
        // argument after the program's name.
        return tour::Main({argv + 1, argv + argc});
    } catch (const std::exception& failure) {
        std::cerr << "The tour failed: " << failure.what() << '\n';
        return 1;
    }
}
