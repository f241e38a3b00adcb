#include "testbed/host/session.h"

#include "testbed/host/host_file.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {

Session::Session(IDriver& driver, const ConnectionSettings& settings)
    : m_driver(driver), m_description(MakeRef<ConnectionDescription>(settings)) {
    Check(m_driver.bOpenConnection(Description()));
}

Session::~Session() {
    m_driver.bCloseConnection(Description());
}

void Session::Check(Flag done) const {
    if (!done)
        throw LastError();
}

Ref<ITableDescription> Session::Describe(std::string_view table) {
    ITableDescription* description = m_driver.pDescribeTableOn(Widen(table).pszGetText(), Description());
    Check(description != nullptr);
    return Ref<ITableDescription>::Adopt(description);
}

bool Session::bTableExists(std::string_view table) {
    Flag exists = false;
    Check(m_driver.bTableExistsOn(&exists, Widen(table).pszGetText(), Description()));
    return exists;
}

void Session::DropTable(ITableDescription& table) {
    HostFile file;
    Check(m_driver.bDropTable(&file, Description(), table.pszGetTableName(), &table));
}

TableFinder Session::Tables() {
    return [this](const std::string& name) {
        const Ref<ITableDescription> declared = AmongTables(m_declared)(name);
        return declared ? declared : Describe(name);
    };
}

void Session::Begin(std::string_view name) {
    Check(m_driver.bBeginTransaction(Description(), Widen(name).pszGetText()));
}

void Session::Commit(std::string_view name) {
    Check(m_driver.bCommitTransaction(Description(), Widen(name).pszGetText()));
}

void Session::Rollback(std::string_view name) {
    Check(m_driver.bRollbackTransaction(Description(), Widen(name).pszGetText()));
}

template <class Call>
std::string Session::TextFrom(Call call) {
    Value text;
    Check(call(text.Typed()));
    return text.Text();
}

std::string Session::ListTables(ListOptions options) {
    return TextFrom(
        [&](CTypedValue* list) { return m_driver.bListTables(list, Description(), options.nBits()); });
}

std::string Session::ListSchemas(ListOptions options) {
    return TextFrom(
        [&](CTypedValue* list) { return m_driver.bListSchemas(list, Description(), options.nBits()); });
}

std::string Session::ListRelations(std::string_view table, ListOptions options) {
    return TextFrom([&](CTypedValue* list) {
        return m_driver.bListRelationsOn(list, Widen(table).pszGetText(), nullptr, Description(),
                                         options.nBits());
    });
}

std::string Session::ListRelations(ITableDescription& table, ListOptions options) {
    return TextFrom([&](CTypedValue* list) {
        return m_driver.bListRelationsOn(list, u"", &table, Description(), options.nBits());
    });
}

std::string Session::ListProviderTypes() {
    return TextFrom([&](CTypedValue* list) { return m_driver.bListProviderTypes(Description(), list); });
}

std::string Session::ListProviders() {
    return TextFrom([&](CTypedValue* list) { return m_driver.bListProviders(list); });
}

std::string Session::DescribeCapabilities(std::string_view table, uint32_t options) {
    return TextFrom([&](CTypedValue* report) {
        return m_driver.bDumpConnectionInfo(report, Description(), Widen(table).pszGetText(), options);
    });
}

}  // namespace ov::testbed
