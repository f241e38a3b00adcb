// A caller that reaches a member which a stand-in does not serve must get E_NOTIMPL, not whatever lies past
// the end of its method table. Each table runs to the interface's last member: where that is not served, it
// is called here.
#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

TEST(AdoStandIns, TheLastMemberOfEveryInterfaceIsThereAndAnswersNotImplemented) {
    TestDatabase database;
    // The self-reference, the index and the view give the schema calls below something to find:
    // item 0 of Indexes and item 0 of Views have to exist before their last members can be called.
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES t (id))");
    database.Execute("CREATE INDEX by_parent ON t (parent)");
    database.Execute("CREATE VIEW v AS SELECT id FROM t");
    const auto connection = Connect(database.ConnectionString());
    // Errors is fetched after a statement has failed, so the collection comes from a connection
    // that has just met an error.
    EXPECT_NE(FailureOf([&] { Open(*connection, "SELECT * FROM absent"); }), com::kOk);
    const auto errors = Get(*connection, &ado::Connection::get_Errors);
    // The table holds no row, so its fields come from the columns alone.
    const auto rows = Open(*connection, "SELECT * FROM t");
    const auto fields = Get(*rows, &ado::Recordset::get_Fields);
    const auto command = Create<ado::Command>(ado::kCommandClass);
    const auto parameters = Get(*command, &ado::Command::get_Parameters);
    Ref<ado::Parameter> parameter;
    Check(command->CreateParameter(nullptr, DataType::Integer, ado::ParameterDirection::Input, 0, Int(1),
                                   parameter.Out()));

    const auto catalog = Create<adox::Catalog>(adox::kCatalogClass);
    Check(catalog->put_ActiveConnection(Variant::FromObject(connection.Get())));
    const auto table = ItemOf<adox::Table>(*Get(*catalog, &adox::Catalog::get_Tables), Text("t"));
    const auto column = ItemOf<adox::Column>(*Get(*table, &adox::Table::get_Columns), Int(0));
    const auto indexes = Get(*table, &adox::Table::get_Indexes);
    const auto keys = Get(*table, &adox::Table::get_Keys);
    const auto views = Get(*catalog, &adox::Catalog::get_Views);
    const auto property = ItemOf<ado::Property>(*Get(*column, &adox::Column::get_Properties), Int(0));

    // The rowset is asked for by the id of IRowset, which is what makes the static_cast below
    // valid without another QueryInterface. The raw pointer takes no reference of its own, so
    // sources must outlive providers.
    Ref<com::IUnknown> sources;
    Check(Create<oledb::ISourcesRowset>(oledb::kEnumeratorClass)
              ->GetSourcesRowset(nullptr, oledb::IRowset::kIid, 0, nullptr, sources.Out()));
    auto* providers = static_cast<oledb::IRowset*>(sources.Get());

    const Variant none;
    // Each call is made while the array is filled, from top to bottom, and only its result is kept
    // for the loop. The number in a member's name is its slot counted from 0: IUnknown and
    // IDispatch take 0 to 6, so Unused12 of Property is the sixth slot that the interface adds.
    const std::pair<const char*, com::HResult> answers[] = {
        {"Property", property->Unused12(0)},
        {"Errors", errors->Unused11()},
        {"Connection", connection->Unused36()},
        {"Parameter", parameter->Unused24(0)},
        {"Command", command->Unused31(0)},
        {"Field", ItemOf<ado::Field>(*fields, Int(0))->Unused28(0)},
        {"Fields", fields->Unused16()},
        {"Recordset", rows->Unused84(none, 0)},
        {"Catalog", catalog->Unused17(0, 0, 0, none)},
        {"Indexes", indexes->Unused12(none)},
        {"Index", ItemOf<adox::Index>(*indexes, Int(0))->Unused18(0)},
        {"Keys", keys->Unused12(none)},
        {"Views", views->Unused12(none)},
        {"View", ItemOf<adox::View>(*views, Int(0))->Unused12(0)},
        {"Rowset", providers->Unused7(0)},
    };
    for (const auto& [interface, answer] : answers)
        EXPECT_EQ(answer, com::kNotImplemented) << interface;
}

}  // namespace
}  // namespace ov::test
