/*
 * Serves a table's indexes and keys as ADOX collections, and single indexes and keys as objects.
 * Each collection is filled by its Refresh, which reads the schema through the session and wraps
 * every entry in a new object. Appending an index goes the other way: its definition is turned
 * into a statement on the database, and the collection's own items stay as they are until the next
 * Refresh. An index object either came from the database and has a session, or is being defined
 * and has none; a key object always comes from the database.
 */
#include "testbed/ado/catalog/index.h"

namespace ov::testbed::provider {
namespace {

class CIndexes : public Collection<adox::Indexes, adox::Index, CIndex> {
public:
    CIndexes(ErrorListPointer errors, SessionPointer session, std::string table)
        : Collection("Indexes", std::move(errors)),
          m_session(std::move(session)),
          m_table(std::move(table)) {}

    // Copies the definition out of the object and does not keep the object, so setting its
    // properties afterwards has no effect on the index in the database.
    HResult OV_STDCALL Append(VARIANT object, VARIANT columns) override {
        // Null when the argument is not one of our index objects. The name is needed before the
        // lambda runs, hence the check here and again below.
        const CIndex* index = pStandIn<CIndex>(object);
        return Serve({"Indexes.Append", index ? index->GetName() : ""}, [&] {
            // The columns are taken from the index object, so a second argument would be ignored
            // if it were let through.
            RequireOmitted(columns);
            if (!index || index->GetDefinition().columns.empty())
                throw Failure(ado::ErrorNumber::InvalidArgument,
                              "Only an index with columns can be appended.");
            CreateIndex(*m_session, m_table, index->GetDefinition());
        });
    }

private:
    // The old items are dropped first, so the collection is empty if the read throws. Index
    // objects that a client still holds are not updated; they keep the schema they were made with.
    void Refresh() override {
        m_items.clear();
        for (const IndexSchema& index : ReadIndexes(*m_session, m_table))
            m_items.push_back(MakeRef<CIndex>(m_errors, m_session, m_table, index));
    }

    const SessionPointer m_session;
    const std::string m_table;
};

// A key as it was when the collection was read. The schema is const, and only the columns are
// looked up later, when they are asked for.
class CKey : public ComObject<adox::Key> {
public:
    CKey(ErrorListPointer errors, SessionPointer session, std::string table, KeySchema schema)
        : ComObject(std::move(errors)),
          m_session(std::move(session)),
          m_table(std::move(table)),
          m_schema(std::move(schema)) {}

    const std::string& GetName() const { return m_schema.name; }

    HResult OV_STDCALL get_Name(BSTR* name) override {
        return Serve("Key.get_Name", [&] { *name = NewBstr(m_schema.name); });
    }

    HResult OV_STDCALL get_Type(adox::KeyType* type) override {
        return Serve("Key.get_Type", [&] { *type = m_schema.type; });
    }

    HResult OV_STDCALL get_RelatedTable(BSTR* name) override {
        return Serve("Key.get_RelatedTable", [&] { *name = NewBstr(m_schema.relatedTable); });
    }

    HResult OV_STDCALL get_UpdateRule(adox::Rule* rule) override {
        return Serve("Key.get_UpdateRule", [&] { *rule = m_schema.updateRule; });
    }

    HResult OV_STDCALL get_DeleteRule(adox::Rule* rule) override {
        return Serve("Key.get_DeleteRule", [&] { *rule = m_schema.deleteRule; });
    }

    // Builds a new collection on every call, where CIndex keeps its first one. The reference goes
    // to the caller through Detach.
    HResult OV_STDCALL get_Columns(adox::Columns** columns) override {
        return Serve("Key.get_Columns", [&] {
            *columns =
                MakeKeyColumns(m_errors, *m_session, m_table, m_schema.columns, m_schema.relatedColumns)
                    .Detach();
        });
    }

private:
    const SessionPointer m_session;
    const std::string m_table;
    const KeySchema m_schema;
};

class CKeys : public Collection<adox::Keys, adox::Key, CKey> {
public:
    CKeys(ErrorListPointer errors, SessionPointer session, std::string table)
        : Collection("Keys", std::move(errors)), m_session(std::move(session)), m_table(std::move(table)) {}

private:
    void Refresh() override {
        m_items.clear();
        for (const KeySchema& key : ReadKeys(*m_session, m_table))
            m_items.push_back(MakeRef<CKey>(m_errors, m_session, m_table, key));
    }

    const SessionPointer m_session;
    const std::string m_table;
};

}  // namespace

// A defined index keeps its column names in m_columns only, so they are added to a copy here, and
// repeated calls return the same list: columns a and b give {a, b} each time. An index of the
// database has the names in its schema already, and its m_columns may still be null.
IndexSchema CIndex::GetDefinition() const {
    IndexSchema definition = m_schema;
    if (!m_session) {
        for (const Ref<CColumn>& column : m_columns->GetItems())
            definition.columns.push_back(column->GetName());
    }
    return definition;
}

HResult CIndex::get_Name(BSTR* name) {
    return Serve("Index.get_Name", [&] { *name = NewBstr(m_schema.name); });
}

HResult CIndex::put_Name(BSTR name) {
    return Serve({"Index.put_Name", TextOf(name)}, [&] { m_schema.name = TextOf(name); });
}

HResult CIndex::get_PrimaryKey(VARIANT_BOOL* primary) {
    return Serve("Index.get_PrimaryKey", [&] { *primary = VariantBool(m_schema.primary); });
}

HResult CIndex::get_Unique(VARIANT_BOOL* unique) {
    return Serve("Index.get_Unique", [&] { *unique = VariantBool(m_schema.unique); });
}

// VARIANT_BOOL's true is -1, but any value other than 0 counts as true.
HResult CIndex::put_Unique(VARIANT_BOOL unique) {
    return Serve("Index.put_Unique", [&] { m_schema.unique = unique != 0; });
}

HResult CIndex::get_Columns(adox::Columns** columns) {
    return Serve("Index.get_Columns", [&] {
        // Only an index of the database can get here without columns, since the default
        // constructor makes an empty collection. That is why the session can be dereferenced. The
        // caller gets a reference of its own, and m_columns keeps the other, so columns appended
        // to a defined index are found by GetDefinition.
        if (!m_columns)
            m_columns = MakeKeyColumns(m_errors, *m_session, m_table, m_schema.columns);
        *columns = Ref(m_columns).Detach();
    });
}

// CIndexes is local to this file, so other files create it through this function. The pointer
// carries a reference that passes to the caller.
adox::Indexes* pNewIndexes(ErrorListPointer errors, SessionPointer session, std::string table) {
    return pNewObject<CIndexes>(std::move(errors), std::move(session), std::move(table));
}

adox::Keys* pNewKeys(ErrorListPointer errors, SessionPointer session, std::string table) {
    return pNewObject<CKeys>(std::move(errors), std::move(session), std::move(table));
}

}  // namespace ov::testbed::provider
