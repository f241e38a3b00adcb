/*
 * Implements a table that starts as a definition or is read from the database. As a definition it
 * has no session and collects columns in m_definedColumns; CreateIn creates the table from them,
 * stores the session and drops the collection. From then on columns, indexes and keys are served
 * by collections that work on the database. The session pointer therefore decides which path each
 * method takes.
 */
#include "testbed/ado/catalog/table.h"

#include "testbed/ado/catalog/index.h"

namespace ov::testbed::provider {
namespace {

using ado::ErrorNumber;

// Changing them alters the table.
class CTableColumns : public CColumns {
public:
    CTableColumns(ErrorListPointer errors, SessionPointer session, std::string table)
        : CColumns(std::move(errors)), m_session(std::move(session)), m_table(std::move(table)) {}

private:
    void Refresh() override {
        m_items.clear();
        for (const ColumnSchema& column : m_session->ReadColumns(m_table))
            m_items.push_back(MakeRef<CColumn>(m_errors, m_session.get(), column));
    }

    // Replaces the base class's change of m_items by a statement on the database. The items
    // themselves are left alone and follow with the next Refresh.
    void Add(const Ref<CColumn>& column) override { AddColumn(*m_session, m_table, column->GetSchema()); }
    // The item is needed for its name only; it is not erased from m_items.
    void Remove(Items::iterator column) override { DropColumn(*m_session, m_table, (*column)->GetName()); }

    const SessionPointer m_session;
    const std::string m_table;
};

}  // namespace

// Guards the calls that hand m_session to a collection which dereferences it.
void CTable::RequireAppended() const {
    if (!m_session)
        throw Failure(ErrorNumber::IllegalOperation, "The table is not in the catalog yet.");
}

void CTable::CreateIn(ErrorListPointer errors, const SessionPointer& session) {
    // Checked before anything is sent, so a second append cannot create another table from this
    // object.
    if (m_session)
        throw Failure(ErrorNumber::ObjectInCollection, "The table is in a catalog already.");
    std::vector<ColumnSchema> columns;
    for (const Ref<CColumn>& column : m_definedColumns->GetItems())
        columns.push_back(column->GetSchema());
    // Must come before the members change: if the statement fails, the object is still a complete
    // definition and can be appended again.
    CreateTable(*session, m_entry.name, columns);

    m_errors = std::move(errors);
    // This is the switch from definition to database table; get_Columns, get_Indexes and put_Name
    // go by it.
    m_session = session;
    m_entry.type = "TABLE";
    // A client may still hold this collection by its own reference, but changes to it no longer
    // reach the table.
    m_definedColumns.Reset();
}

HResult CTable::get_Name(BSTR* name) {
    return Serve("Table.get_Name", [&] { *name = NewBstr(m_entry.name); });
}

// The name can change only while the table is a definition, since it is also the key by which the
// columns, indexes and keys are read.
HResult CTable::put_Name(BSTR name) {
    return Serve({"Table.put_Name", TextOf(name)}, [&] {
        if (m_session)
            throw Failure(com::kNotImplemented, "A table of the database cannot be renamed.");
        m_entry.name = TextOf(name);
    });
}

HResult CTable::get_Type(BSTR* type) {
    return Serve({"Table.get_Type", GetName()}, [&] { *type = NewBstr(m_entry.type); });
}

// A definition hands out the same collection each time, so that columns appended through it add
// up. A table of the database gets a new collection per call.
HResult CTable::get_Columns(adox::Columns** columns) {
    return Serve({"Table.get_Columns", GetName()}, [&] {
        *columns = m_session ? pNewObject<CTableColumns>(m_errors, m_session, GetName())
                             : Ref(m_definedColumns).Detach();
    });
}

HResult CTable::get_Indexes(adox::Indexes** indexes) {
    return Serve({"Table.get_Indexes", GetName()}, [&] {
        RequireAppended();
        *indexes = pNewIndexes(m_errors, m_session, GetName());
    });
}

HResult CTable::get_Keys(adox::Keys** keys) {
    return Serve({"Table.get_Keys", GetName()}, [&] {
        RequireAppended();
        *keys = pNewKeys(m_errors, m_session, GetName());
    });
}

// No property of the provider is served for tables, so the catalog is not needed before the table is
// appended.
HResult CTable::putref_ParentCatalog(adox::Catalog*) {
    return Serve("Table.putref_ParentCatalog", [] {});
}

}  // namespace ov::testbed::provider
