// What a program does with a connection as a whole.
#pragma once

#include <string>
#include <string_view>

#include "ov/driver.h"
#include "ov/table_description.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/module_error.h"
#include "testbed/sqlmodule/sql_module.h"

namespace ov::testbed {

// Keeps a connection open while it lives. Whatever fails throws a ModuleError. Text is UTF-8.
class Session {
public:
    using ListOptions = Flags<TableListOption>;

    Session(IDriver& driver, const ConnectionSettings& settings);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    Ref<ITableDescription> Describe(std::string_view table);
    bool bTableExists(std::string_view table);
    void DropTable(ITableDescription& table);

    // The names in a query are those of the tables declared here, or else of the database's own.
    void Declare(const Ref<ITableDescription>& table) { m_declared.push_back(table); }
    TableFinder Tables();

    // Transactions nest, and are ended by name.
    void Begin(std::string_view name = "main");
    void Commit(std::string_view name = "main");
    void Rollback(std::string_view name = "main");

    // Lines, separated by CRLF: "testbed/host/lists.h" takes them apart.
    std::string ListTables(ListOptions options = TableListOption::UserTables);
    std::string ListSchemas(ListOptions options = {});
    std::string ListRelations(std::string_view table, ListOptions options = {});
    std::string ListRelations(ITableDescription& table, ListOptions options = {});
    std::string ListProviderTypes();
    std::string ListProviders();
    std::string DescribeCapabilities(std::string_view table, uint32_t options = 0);

    // For calls that have no function here.
    IDriver& Driver() const { return m_driver; }
    ConnectionDescription* Description() const { return m_description.Get(); }
    ModuleError LastError() const { return ModuleError(*m_driver.pGetErrorContext()); }
    void Check(Flag done) const;

private:
    template <class Call>
    std::string TextFrom(Call call);

    IDriver& m_driver;
    const Ref<ConnectionDescription> m_description;
    std::vector<Ref<ITableDescription>> m_declared;
};

}  // namespace ov::testbed
