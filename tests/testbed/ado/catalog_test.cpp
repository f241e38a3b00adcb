/*
 * Checks the ADOX catalog objects: tables, columns, indexes, keys and views are created, listed
 * and dropped through them, and the outcome is compared with what the database itself reports. In
 * the tests that run on each engine, one catalog is bound to the fixture's connection and its
 * table collection is fetched once, before the test makes its tables. New tables and columns are
 * built as free objects first and reach the database when they are appended to a collection that
 * belongs to it. The last two tests stand alone and cover creating a database and a listing that
 * lags behind.
 */
#include <cstdio>

#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

using adox::Catalog;
using adox::Column;
using adox::Index;
using adox::Key;
using adox::Table;

// Keeps the order of the collection, which the tests on keys and indexes depend on.
template <class Item, class Collection>
std::vector<std::string> NamesIn(Collection& collection) {
    std::vector<std::string> names;
    for (const Ref<Item>& item : ItemsOf<Item>(collection))
        names.push_back(Get(*item, &Item::get_Name));
    return names;
}

// Binds the catalog to the open connection object and not to a connection string, so both work in
// the same session.
Ref<Catalog> CatalogOf(ado::Connection& connection) {
    const auto catalog = Create<Catalog>(adox::kCatalogClass);
    Check(catalog->put_ActiveConnection(Variant::FromObject(&connection)));
    return catalog;
}

// The table is only an object in memory until it is appended to the tables of a catalog.
Ref<Table> NewTable(std::string_view name) {
    const auto table = Create<Table>(adox::kTableClass);
    Check(table->put_Name(Bstr(name).Get()));
    return table;
}

class AdoxCatalog : public AdoOnEachEngine {
protected:
    // Returns the result of the final Append unchecked, since some tests expect a refusal there; a
    // failure in the preparation throws instead. On a table already in the database the column is
    // added at once, otherwise it waits for the table.
    com::HResult AppendColumn(Table& table, std::string_view name, DataType type, bool identity = false) {
        const auto column = Create<Column>(adox::kColumnClass);
        // Has to come before IdentityOf: AutoIncrement is a property of the provider, and a column
        // learns its provider through the parent catalog.
        Check(column->putref_ParentCatalog(catalog.Get()));
        Check(column->put_Name(Bstr(name).Get()));
        Check(column->put_Attributes(OptionBits(adox::ColumnAttribute::Nullable)));
        Check(column->put_Type(type));
        // Size, precision and scale are set whatever the type is. The tests read them back just
        // for the types that use them.
        Check(column->put_DefinedSize(12));
        Check(column->put_Precision(9));
        Check(column->put_NumericScale(2));
        // COM's true is -1, not 1.
        Check(IdentityOf(*column)->put_Value(Variant::FromInt16(identity ? -1 : 0)));
        // The size passed here is 0, yet a text column reads back as 12: the values held by the
        // column object count.
        return Get(table, &Table::get_Columns)->Append(Variant::FromObject(column.Get()), type, 0);
    }

    static Ref<ado::Property> IdentityOf(Column& column) {
        return ItemOf<ado::Property>(*Get(column, &Column::get_Properties), Text("AutoIncrement"));
    }

    // Members are initialized in the order of declaration, so the catalog has to stand before the
    // tables taken from it.
    const Ref<Catalog> catalog = CatalogOf(*connection);
    const Ref<adox::Tables> tables = Get(*catalog, &Catalog::get_Tables);
};
OV_RUN_ON_EACH_ENGINE(AdoxCatalog);

TEST_P(AdoxCatalog, CollectionsAreLiveAndFindNamesWithoutCase) {
    // The same collection object is asked before and after the table is made, which shows that it
    // doesn't keep an old listing.
    EXPECT_EQ(FailureOf([&] { ItemOf<Table>(*tables, Text("t")); }), ResultOf(ErrorNumber::ItemNotFound));
    CreateNumbers(database);
    database.Execute("CREATE VIEW v AS SELECT name FROM t");
    EXPECT_EQ(Get(*ItemOf<Table>(*tables, Text("T")), &Table::get_Type), "TABLE");
    // Positions count from zero, and a view is listed among the tables too, here after t.
    EXPECT_EQ(Get(*ItemOf<Table>(*tables, Int(1)), &Table::get_Type), "VIEW");
    EXPECT_THAT(NamesIn<adox::View>(*Get(*catalog, &Catalog::get_Views)), ElementsAre("v"));

    // The view goes first because it reads from t, and some databases refuse to drop a table that
    // a view still needs.
    Check(tables->Delete(Text("v")));
    Check(tables->Delete(Text("T")));
    EXPECT_FALSE(database.bHasTable("t"));
    EXPECT_EQ(tables->Delete(Text("t")), ResultOf(ErrorNumber::ItemNotFound));
}

TEST_P(AdoxCatalog, ATypeReadsBackAsGivenOrIsRefused) {
    const auto table = NewTable("Odd 'name'");
    // A free table accepts a column of any type here. The unsupported one is refused only when the
    // whole table is appended, and the same table object can then be repaired and appended again.
    Check(AppendColumn(*table, "first", DataType::Chapter));
    EXPECT_EQ(tables->Append(Variant::FromObject(table.Get())), oledb::kBadType);
    Check(Get(*table, &Table::get_Columns)->Delete(Int(0)));
    Check(AppendColumn(*table, "first", DataType::Integer));
    Check(tables->Append(Variant::FromObject(table.Get())));
    EXPECT_TRUE(database.bHasTable("Odd 'name'"));

    int accepted = 0;
    // Tries the type numbers one after the other, including those without an enumerator. The table
    // is in the database by now, so a type that isn't supported is refused by AppendColumn itself.
    for (int number = 0; number <= OptionBits(DataType::LongVarBinary); ++number) {
        const auto type = static_cast<DataType>(number);
        const std::string name = "c" + std::to_string(number);
        SCOPED_TRACE(name);
        if (const com::HResult result = AppendColumn(*table, name, type); result != com::kOk) {
            EXPECT_EQ(result, oledb::kBadType);
            continue;
        }
        ++accepted;
        // Fetched anew from the collection, because the object that was appended would merely
        // repeat what it was given.
        const auto column = ItemOf<Column>(*Get(*table, &Table::get_Columns), Text(name));
        EXPECT_EQ(Get(*column, &Column::get_Type), type);
        if (type == DataType::VarWChar || type == DataType::VarBinary) {
            EXPECT_EQ(Get(*column, &Column::get_DefinedSize), 12);
        } else if (type == DataType::Numeric) {
            EXPECT_EQ(
                std::pair(Get(*column, &Column::get_Precision), Get(*column, &Column::get_NumericScale)),
                std::pair(9, uint8_t{2}));
        }
        // The type must also be the same when seen through a recordset. The table name needs
        // backquotes in the MySQL dialect and double quotes elsewhere.
        const auto rows = Open(*connection, "SELECT * FROM " + std::string(database.bHas(Quirk::MySqlDialect)
                                                                               ? "`Odd 'name'`"
                                                                               : "\"Odd 'name'\""));
        EXPECT_EQ(Get(*FieldOf(*rows, name), &ado::Field::get_Type), type);
    }
    // Without a lower bound the loop would also pass if every type were refused.
    EXPECT_GE(accepted, 16);

    const auto twin = NewTable("Odd 'name'");
    Check(AppendColumn(*twin, "first", DataType::Integer));
    EXPECT_EQ(tables->Append(Variant::FromObject(twin.Get())), oledb::kDuplicateTable);
}

TEST_P(AdoxCatalog, TwoTablesGetALateIdentityAndAnIndexOfOneName) {
    // Both tables get an index called "by name", which must not collide even where index names are
    // shared by a whole schema.
    for (const std::string name : {"a", "b"}) {
        const auto table = NewTable(name);
        Check(AppendColumn(*table, "name", DataType::VarWChar));
        Check(tables->Append(Variant::FromObject(table.Get())));
        // The table exists already, so this adds an identity column to it afterwards.
        Check(AppendColumn(*table, "id", DataType::BigInt, true));
        const auto identity = ItemOf<Column>(*Get(*table, &Table::get_Columns), Int(1));
        EXPECT_EQ(Get(*identity, &Column::get_Type), DataType::BigInt);
        EXPECT_TRUE(Get(*IdentityOf(*identity), &ado::Property::get_Value).boolVal);

        const auto index = Create<Index>(adox::kIndexClass);
        Check(index->put_Name(Bstr("by name").Get()));
        Check(index->put_Unique(com::kVariantTrue));
        // A column of an index can be given by its name alone, without a Column object.
        Check(Get(*index, &Index::get_Columns)->Append(Text("name"), DataType::VarWChar, 12));
        const auto indexes = Get(*table, &Table::get_Indexes);
        Check(indexes->Append(Variant::FromObject(index.Get()), Variant::Missing()));
        EXPECT_TRUE(Get(*ItemOf<Index>(*indexes, Text("by name")), &Index::get_Unique));

        database.Execute("INSERT INTO " + name + " (name) VALUES ('x')");
        // The second equal name breaks the unique index. The statement runs through the database
        // and not through ADO, hence the OdbcError.
        EXPECT_THROW(database.Execute("INSERT INTO " + name + " (name) VALUES ('x')"), OdbcError);
        // The name comes first because id was added later, and id was numbered 1 although the
        // insert didn't mention it.
        EXPECT_EQ(database.Line("SELECT * FROM " + name), "x|1");
    }
}

TEST_P(AdoxCatalog, IndexesAndForeignKeysKeepTheirColumnsInOrder) {
    // The keys name their columns in the reverse of the declared order, so a listing in table
    // order would be noticed. Here b refers to y and a refers to x.
    database.Execute("CREATE TABLE parent (x INTEGER, y INTEGER, PRIMARY KEY (y, x))");
    database.Execute(
        "CREATE TABLE child (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, "
        "CONSTRAINT link FOREIGN KEY (b, a) REFERENCES parent (y, x) ON UPDATE SET NULL ON DELETE CASCADE)");
    database.Execute("CREATE INDEX pair ON child (b, a)");
    const auto child = ItemOf<Table>(*tables, Text("child"));

    const auto indexes = ItemsOf<Index>(*Get(*child, &Table::get_Indexes));
    // The primary key and "pair" make two; the foreign key must not appear as a further index.
    ASSERT_EQ(indexes.size(), 2U);
    EXPECT_TRUE(Get(*indexes[0], &Index::get_PrimaryKey));
    EXPECT_THAT(NamesIn<Column>(*Get(*indexes[0], &Index::get_Columns)), ElementsAre("id"));
    EXPECT_FALSE(Get(*indexes[1], &Index::get_Unique));
    EXPECT_THAT(NamesIn<Column>(*Get(*indexes[1], &Index::get_Columns)), ElementsAre("b", "a"));

    const auto key = ItemsOf<Key>(*Get(*child, &Table::get_Keys)).at(1);
    // Where the engine forgets the name of a foreign key, one is made from the table name and a
    // number.
    EXPECT_EQ(Get(*key, &Key::get_Name), database.bHas(Quirk::ForgetsForeignKeyNames) ? "child_fk1" : "link");
    EXPECT_EQ(std::tuple(Get(*key, &Key::get_Type), Get(*key, &Key::get_RelatedTable),
                         Get(*key, &Key::get_UpdateRule), Get(*key, &Key::get_DeleteRule)),
              std::tuple(adox::KeyType::Foreign, "parent", adox::Rule::SetNull, adox::Rule::Cascade));
    const auto columns = Get(*key, &Key::get_Columns);
    EXPECT_THAT(NamesIn<Column>(*columns), ElementsAre("b", "a"));
    // Position 1 is the second column of the key, a, whose partner in the parent is x.
    EXPECT_EQ(Get(*ItemOf<Column>(*columns, Int(1)), &Column::get_RelatedColumn), "x");
}

TEST(AdoxCreate, MakesAMissingDatabaseAndNeverOverwrites) {
    TestDatabase database;
    CreateNumbers(database);
    const auto create = [](const std::string& path) {
        Variant connection;
        return Create<Catalog>(adox::kCatalogClass)
            ->Create(Bstr("Data source=" + path).Get(), connection.Out());
    };
    // The file exists, so the call has to fail, and the table checked next shows that its content
    // was left alone.
    EXPECT_EQ(create(database.Source().database), com::kFail);
    EXPECT_TRUE(database.bHasTable("t"));

    const std::string path = database.Source().database + ".new";
    EXPECT_EQ(create(path), com::kOk);
    // The connection is a temporary and is gone at the end of this statement, so the file is
    // closed again before it is removed.
    EXPECT_NO_THROW(Connect("Data source=" + path));
    std::remove(path.c_str());
}

TEST(AdoxListing, ANewTableCanStayUnlistedForAWhile) {
    const TestDatabase database(kJetProvider);
    // Set before the connection opens, and kept until the end of the test.
    const CScopedPersonality slow([](Personality& personality) { personality.listingDelay = 2; });
    // Catalog and connection are temporaries here. The collection is used further on, so it has to
    // keep alive what it needs.
    const auto tables = Get(*CatalogOf(*Connect(database.ConnectionString())), &Catalog::get_Tables);
    const auto table = NewTable("t");
    Check(Get(*table, &Table::get_Columns)->Append(Text("id"), DataType::Integer, 0));
    Check(tables->Append(Variant::FromObject(table.Get())));
    // Each reading of the count uses up one step of the delay: with a delay of 2, two readings
    // miss the table and the third finds it.
    for (const int32_t listed : {0, 0, 1})
        EXPECT_EQ(Get(*tables, &ado::Collection::get_Count), listed);
}

}  // namespace
}  // namespace ov::test
