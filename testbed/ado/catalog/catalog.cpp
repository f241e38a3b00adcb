#include "testbed/ado/catalog/catalog.h"

#include "testbed/ado/catalog/table.h"

namespace ov::testbed::provider {
namespace {

using ado::ErrorNumber;

// Views are among them, as they are with the real providers.
class CTables : public Collection<adox::Tables, adox::Table, CTable> {
public:
    CTables(ErrorListPointer errors, SessionPointer session)
        : Collection("Tables", std::move(errors)), m_session(std::move(session)) {}

    HResult OV_STDCALL Append(VARIANT object) override {
        CTable* table = pStandIn<CTable>(object);
        return Serve({"Tables.Append", table ? table->GetName() : ""}, [&] {
            if (!table)
                throw Failure(ErrorNumber::InvalidArgument, "Only a table can be appended.");
            table->CreateIn(m_errors, m_session);
        });
    }

    HResult OV_STDCALL Delete(VARIANT index) override {
        return Serve({"Tables.Delete", TextOf(index)}, [&] {
            ReadAll();
            DropTable(*m_session, (*Find(index))->GetEntry());
        });
    }

private:
    void ReadAll() {
        m_items.clear();
        for (const TableEntry& entry : ReadTables(*m_session))
            m_items.push_back(MakeRef<CTable>(m_errors, m_session, entry));
    }

    void Refresh() override {
        ReadAll();
        std::erase_if(m_items,
                      [&](const Ref<CTable>& table) { return !m_session->bIsListedNow(table->GetName()); });
    }

    const SessionPointer m_session;
};

class CView : public ComObject<adox::View> {
public:
    CView(ErrorListPointer errors, std::string name)
        : ComObject(std::move(errors)), m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }

    HResult OV_STDCALL get_Name(BSTR* name) override {
        return Serve("View.get_Name", [&] { *name = NewBstr(m_name); });
    }

private:
    const std::string m_name;
};

class CViews : public Collection<adox::Views, adox::View, CView> {
public:
    CViews(ErrorListPointer errors, SessionPointer session)
        : Collection("Views", std::move(errors)), m_session(std::move(session)) {}

private:
    void Refresh() override {
        m_items.clear();
        for (const TableEntry& entry : ReadTables(*m_session)) {
            if (entry.type == "VIEW")
                m_items.push_back(MakeRef<CView>(m_errors, entry.name));
        }
    }

    const SessionPointer m_session;
};

bool bExists(const DataSource& source) {
    try {
        const COdbcConnection connection(source);
        return true;
    } catch (const OdbcError&) {
        return false;
    }
}

}  // namespace

const SessionPointer& CCatalog::GetSession() const {
    if (!m_connection)
        throw Failure(ErrorNumber::InvalidConnection, "The catalog has no connection.");
    return m_connection->GetSession();
}

void CCatalog::Attach(CConnection& connection) {
    m_connection = Ref(&connection);
    m_errors = connection.GetErrorList();
}

HResult CCatalog::put_ActiveConnection(VARIANT connection) {
    return Serve("Catalog.put_ActiveConnection", [&] {
        CConnection* active = pStandIn<CConnection>(connection);
        if (!active)
            throw Failure(ErrorNumber::InvalidArgument, "The value is no connection.");
        Attach(*active);
    });
}

HResult CCatalog::Create(BSTR connectionString, VARIANT* connection) {
    const std::string text = TextOf(connectionString);
    return Serve({"Catalog.Create", text}, [&] {
        Destination destination = ResolveConnectionString(text);
        if (destination.source.engine != Engine::Sqlite)
            throw Failure(ErrorNumber::FeatureNotAvailable, "The provider cannot create databases.");
        if (bExists(destination.source))
            throw Failure(com::kFail, "The database exists already.");
        const Ref<CConnection> created = MakeRef<CConnection>();
        created->Attach(std::make_shared<CSession>(std::move(destination), IfMissing::Create));
        Attach(*created);
        *connection = com::Variant::FromObject(created.Get()).Detach();
    });
}

HResult CCatalog::get_Tables(adox::Tables** tables) {
    return Serve("Catalog.get_Tables", [&] { *tables = pNewObject<CTables>(m_errors, GetSession()); });
}

HResult CCatalog::get_Views(adox::Views** views) {
    return Serve("Catalog.get_Views", [&] { *views = pNewObject<CViews>(m_errors, GetSession()); });
}

// Whoever is connected owns everything.
HResult CCatalog::GetObjectOwner(BSTR name, adox::ObjectType type, VARIANT typeId, BSTR* owner) {
    const std::string wanted = TextOf(name);
    return Serve({"Catalog.GetObjectOwner", wanted, {Number(type)}}, [&] {
        RequireOmitted(typeId);
        const std::vector<TableEntry> tables = ReadTables(*GetSession());
        if (std::none_of(tables.begin(), tables.end(),
                         [&](const TableEntry& table) { return bEqualAscii(table.name, wanted); }))
            throw Failure(ErrorNumber::ItemNotFound, "There is no object of that name.");
        *owner = NewBstr(GetSession()->GetUser());
    });
}

}  // namespace ov::testbed::provider
