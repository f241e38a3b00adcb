/*
 * Opens, holds and closes the session of a connection, and shows its failures and two schema lists
 * as COM objects. Open turns the connection string into a destination, builds a session on it and
 * hands that to Attach; GetSession then serves the transaction calls and OpenSchema until Close
 * lets go of it. A null m_session is what closed means. The error list is shared with the
 * collection from get_Errors and with the recordsets of OpenSchema.
 */
#include "testbed/ado/objects/connection.h"

#include "testbed/ado/database/schema.h"
#include "testbed/ado/objects/recordset.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;
using ado::ErrorNumber;

// One entry of the list. Result and source belong to the list as a whole, so errors made from the
// same list show the same number. Everything is copied, so an error that a client still holds
// keeps its texts after the list is cleared.
class CError : public ComObject<ado::Error> {
public:
    CError(const ErrorList& list, ProviderError error)
        : m_result(list.result), m_source(list.source), m_error(std::move(error)) {}

    std::string GetName() const { return {}; }

    HResult OV_STDCALL get_Number(int32_t* number) override {
        return Serve("Error.get_Number", [&] { *number = m_result; });
    }
    HResult OV_STDCALL get_Source(BSTR* source) override {
        return Serve("Error.get_Source", [&] { *source = NewBstr(m_source); });
    }
    HResult OV_STDCALL get_Description(BSTR* text) override {
        return Serve("Error.get_Description", [&] { *text = NewBstr(m_error.description); });
    }
    HResult OV_STDCALL get_HelpFile(BSTR* path) override {
        return Serve("Error.get_HelpFile", [&] { *path = nullptr; });
    }
    HResult OV_STDCALL get_HelpContext(int32_t* context) override {
        return Serve("Error.get_HelpContext", [&] { *context = 0; });
    }
    HResult OV_STDCALL get_SQLState(BSTR* state) override {
        return Serve("Error.get_SQLState", [&] { *state = NewBstr(m_error.sqlState); });
    }
    HResult OV_STDCALL get_NativeError(int32_t* number) override {
        return Serve("Error.get_NativeError", [&] { *number = m_error.nativeError; });
    }

private:
    const HResult m_result;
    const std::string m_source;
    const ProviderError m_error;
};

// Its own failures do not go into the list that it shows.
class CErrors : public Collection<ado::Errors, ado::Error, CError> {
public:
    explicit CErrors(ErrorListPointer shown) : Collection("Errors", nullptr), m_shown(std::move(shown)) {}

private:
    // Builds the items anew from the shared list, so failures added since the last refresh appear
    // and cleared ones go.
    void Refresh() override {
        m_items.clear();
        for (const ProviderError& error : m_shown->entries)
            m_items.push_back(MakeRef<CError>(*m_shown, error));
    }

    const ErrorListPointer m_shown;
};

ResultColumn SchemaColumn(const char* name, DataType type) {
    constexpr int32_t kNameLength = 128;
    return {name, "", {name, MakeColumnType(type, kNameLength)}};
}

CResult ListLiterals(const CSession& session) {
    if (session.GetPersonality().literals.empty())
        throw Failure(ErrorNumber::FeatureNotAvailable, "The provider does not describe its literals.");
    CResult result({SchemaColumn("LiteralName", DataType::VarWChar),
                    SchemaColumn("LiteralValue", DataType::VarWChar),
                    SchemaColumn("Literal", DataType::Integer)});
    for (const auto& [literal, value] : session.GetPersonality().literals) {
        // A literal numbered 15 gives the row LITERAL_15, its value, 15. Cells are texts, also in
        // the Integer column.
        const std::string number = std::to_string(Number(literal));
        result.AppendRow(std::vector<Cell>{"LITERAL_" + number, value, number});
    }
    return result;
}

CResult ListTypes(const CSession& session) {
    CResult result({SchemaColumn("TYPE_NAME", DataType::VarWChar),
                    SchemaColumn("DATA_TYPE", DataType::UnsignedSmallInt),
                    SchemaColumn("IS_LONG", DataType::Boolean)});
    for (const auto& [type, declaration] : session.GetTraits().declarations) {
        // The name ends at the bracket or at the CHECK clause, whichever comes first: varchar(20)
        // gives varchar, and in smallint CHECK (x) the clause at 8 wins over the bracket at 15.
        // With neither, both searches give npos and the whole declaration is the name.
        const std::string_view name =
            declaration.substr(0, std::min(declaration.find('('), declaration.find(" CHECK")));
        if (bAcceptsColumnType(session, type))
            result.AppendRow(std::vector<Cell>{std::string(name), std::to_string(Number(type)),
                                               ColumnType{type}.bIsLong() ? "1" : "0"});
    }
    return result;
}

}  // namespace

const SessionPointer& CConnection::GetSession() const {
    if (!m_session)
        throw Failure(ErrorNumber::ObjectClosed, "The connection is closed.");
    return m_session;
}

void CConnection::RequireClosed() const {
    if (m_session)
        throw Failure(ErrorNumber::ObjectOpen, "The connection is open.");
}

void CConnection::Attach(SessionPointer session) {
    m_errors->source = session->GetPersonality().description;
    m_session = std::move(session);
}

// Nothing here is slow enough to time out, so the time-outs only show in the log.
HResult CConnection::put_CommandTimeout(int32_t seconds) {
    return Serve({"Connection.put_CommandTimeout", {}, {seconds}}, [] {});
}

HResult CConnection::put_ConnectionTimeout(int32_t seconds) {
    return Serve({"Connection.put_ConnectionTimeout", {}, {seconds}}, [&] { RequireClosed(); });
}

HResult CConnection::put_Mode(ado::ConnectMode mode) {
    return Serve({"Connection.put_Mode", {}, {Number(mode)}}, [&] {
        // Only Open reads the mode, so a change on an open connection would have no effect.
        RequireClosed();
        m_mode = mode;
    });
}

HResult CConnection::Open(BSTR connectionString, BSTR user, BSTR password, int32_t) {
    const std::string text = TextOf(connectionString);
    return Serve({"Connection.Open", text}, [&] {
        RequireClosed();
        if (com::SysStringLen(user) != 0 || com::SysStringLen(password) != 0)
            throw Failure(com::kNotImplemented, "The login must be part of the connection string.");
        Destination destination = ResolveConnectionString(text);
        // Set before the session is built, so that the list already names this provider if
        // building it fails.
        m_errors->source = destination.personality.description;
        const auto session = std::make_shared<CSession>(std::move(destination));
        // The session stays local until it is set up: if a step up to here throws, m_session is
        // still null and the connection can be opened again.
        if (m_mode == ado::ConnectMode::Read)
            session->MakeReadOnly();
        m_errors->entries.clear();
        Attach(session);
    });
}

HResult CConnection::Close() {
    return Serve("Connection.Close", [&] {
        // GetSession makes a second Close fail, as there is no session left then. An active
        // transaction is neither committed nor rolled back here; the client must end it first.
        if (GetSession()->bIsInTransaction())
            throw Failure(ErrorNumber::InTransaction,
                          "A connection cannot be closed while a transaction is active.");
        // The member is emptied before the session's own Close runs, so the connection counts as
        // closed even if that throws.
        std::exchange(m_session, nullptr)->Close();
    });
}

HResult CConnection::BeginTrans(int32_t* level) {
    return Serve("Connection.BeginTrans", [&] { *level = static_cast<int32_t>(GetSession()->nBegin()); });
}

HResult CConnection::CommitTrans() {
    return Serve("Connection.CommitTrans", [&] { GetSession()->Commit(); });
}

HResult CConnection::RollbackTrans() {
    return Serve("Connection.RollbackTrans", [&] { GetSession()->Rollback(); });
}

HResult CConnection::get_Errors(ado::Errors** errors) {
    return Serve("Connection.get_Errors", [&] { *errors = pNewObject<CErrors>(m_errors); });
}

HResult CConnection::OpenSchema(ado::Schema schema, VARIANT restrictions, VARIANT schemaId,
                                ado::Recordset** rows) {
    return Serve({"Connection.OpenSchema", {}, {Number(schema)}}, [&] {
        RequireOmitted(restrictions);
        RequireOmitted(schemaId);
        // Checked before GetSession, so another schema is refused as not implemented on a closed
        // connection too.
        if (schema != ado::Schema::DbInfoLiterals && schema != ado::Schema::ProviderTypes)
            throw Failure(com::kNotImplemented, "This schema is not served.");
        // Both choices go through GetSession, which throws on a closed connection; that is why
        // m_session can be used directly below.
        CResult result =
            schema == ado::Schema::DbInfoLiterals ? ListLiterals(*GetSession()) : ListTypes(*GetSession());
        *rows = pNewObject<CRecordset>(
            m_errors, std::make_shared<CCursor>(m_session, std::move(result), CursorSettings{}));
    });
}

}  // namespace ov::testbed::provider
