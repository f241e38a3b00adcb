/*
 * Runs a query and lets a client walk and edit its result through a cursor. Open finds the
 * connection and the SQL text, from a command or from its arguments, executes it and passes the
 * new cursor to Show, which also rebuilds the fields. The navigation and editing members then
 * reach the cursor through Cursor(), which throws on a closed recordset. Cursor location and row
 * limit must be set before Open, since the cursor is built from them.
 */
#include "testbed/ado/objects/recordset.h"

#include "testbed/ado/objects/command.h"

namespace ov::testbed::provider {

using ado::ErrorNumber;

// There is no error list to share yet; Show passes one on with the fields.
CRecordset::CRecordset() : m_fields(MakeRef<CFields>("Fields", nullptr)) {}

// The argument is moved into the base first, so the fields must take m_errors.
CRecordset::CRecordset(ErrorListPointer errors, std::shared_ptr<CCursor> cursor)
    : PlainObject(std::move(errors)), m_fields(MakeRef<CFields>("Fields", m_errors)) {
    Show(std::move(cursor));
}

// The recordset keeps one collection of fields for its whole life; its items are those of the result shown.
void CRecordset::Show(std::shared_ptr<CCursor> cursor) {
    // A null cursor is allowed and leaves the collection empty.
    m_cursor = std::move(cursor);
    CFields::Items fields;
    for (size_t column = 0; m_cursor && column < m_cursor->GetColumns().size(); ++column)
        fields.push_back(MakeRef<CField>(m_errors, m_cursor, column));
    // The error list goes along because Open may have exchanged it for the connection's.
    m_fields->Replace(m_errors, std::move(fields));
}

CCursor& CRecordset::Cursor() const {
    if (!bIsOpen())
        throw Failure(ErrorNumber::ObjectClosed, "The recordset is closed.");
    return *m_cursor;
}

void CRecordset::RequireClosed() const {
    if (bIsOpen())
        throw Failure(ErrorNumber::ObjectOpen, "The recordset is open.");
}

// The whole result is held anyway.
HResult CRecordset::put_CacheSize(int32_t rows) {
    // The number is checked but not kept.
    return Serve({"Recordset.put_CacheSize", {}, {rows}}, [&] {
        if (rows < 1)
            throw Failure(ErrorNumber::InvalidArgument, "The cache must hold a row at least.");
    });
}

HResult CRecordset::put_MaxRecords(int32_t rows) {
    return Serve({"Recordset.put_MaxRecords", {}, {rows}}, [&] {
        RequireClosed();
        // A negative limit is stored as 0.
        m_maxRecords = std::max(rows, 0);
    });
}

HResult CRecordset::put_CursorLocation(ado::CursorLocation location) {
    return Serve({"Recordset.put_CursorLocation", {}, {Number(location)}}, [&] {
        RequireClosed();
        m_wanted.location = location;
    });
}

HResult CRecordset::Open(VARIANT source, VARIANT connection, ado::CursorType type, ado::LockType lock,
                         ado::CommandType) {
    // A source that is not a command is read as SQL text. With a command, its own connection is
    // used and the connection argument is ignored.
    const CCommand* command = pStandIn<CCommand>(source);
    const CConnection* active = command ? command->pGetConnection() : pStandIn<CConnection>(connection);
    const std::string sql = command ? command->GetText() : TextOf(source);
    // Done before Serve, so that a failure of this opening lands in the list that the connection
    // shows to the client.
    if (active)
        m_errors = active->GetErrorList();

    return Serve({"Recordset.Open", sql, {Number(m_wanted.location), Number(type), Number(lock)}}, [&] {
        RequireClosed();
        if (!active)
            throw Failure(ErrorNumber::InvalidConnection, "The recordset has no connection.");
        const SessionPointer& session = active->GetSession();
        // Parameter values are fetched before anything is executed, so a type that the provider
        // refuses stops the opening without touching the data.
        const std::vector<com::Variant> values =
            command ? command->GetValues(session->GetPersonality()) : std::vector<com::Variant>();
        std::optional<CResult> result =
            CResult::Execute(*session, session->Translate(sql, values), m_maxRecords);
        // Stored after the execution, so a failed statement leaves the former settings, and before
        // Show, as the cursor is built from them.
        m_wanted.type = type;
        m_wanted.lock = lock;
        // A statement without a result, for which Execute answers nothing, succeeds but leaves the
        // recordset closed and without fields.
        Show(result ? std::make_shared<CCursor>(session, std::move(*result), m_wanted) : nullptr);
    });
}

HResult CRecordset::Close() {
    return Serve("Recordset.Close", [&] {
        // The cursor must be closed itself and not just dropped: fields that a client still holds
        // share it, and they refuse their calls only because it is no longer open. Closing a
        // closed recordset fails in Cursor().
        Cursor().Close();
        Show(nullptr);
    });
}

HResult CRecordset::get_State(ado::ObjectState* state) {
    // Answers on a closed recordset too, so a client can ask whether Open gave a result.
    return Serve("Recordset.get_State",
                 [&] { *state = bIsOpen() ? ado::ObjectState::Open : ado::ObjectState::Closed; });
}

HResult CRecordset::get_CursorLocation(ado::CursorLocation* location) {
    return Serve("Recordset.get_CursorLocation", [&] { *location = Settings().location; });
}

HResult CRecordset::get_CursorType(ado::CursorType* type) {
    return Serve("Recordset.get_CursorType", [&] { *type = Settings().type; });
}

HResult CRecordset::get_LockType(ado::LockType* lock) {
    return Serve("Recordset.get_LockType", [&] { *lock = Settings().lock; });
}

HResult CRecordset::Supports(ado::CursorOption option, VARIANT_BOOL* supported) {
    return Serve({"Recordset.Supports", {}, {Number(option)}},
                 [&] { *supported = VariantBool(Cursor().bSupports(option)); });
}

HResult CRecordset::get_Fields(ado::Fields** fields) {
    return Serve("Recordset.get_Fields", [&] {
        // The cursor may be closed while the recordset still refers to it; its fields are dropped
        // here so that the client gets an empty collection. The copied reference below is the
        // caller's to release.
        if (m_cursor && !bIsOpen())
            Show(nullptr);
        *fields = Ref(m_fields).Detach();
    });
}

HResult CRecordset::get_BOF(VARIANT_BOOL* beforeFirst) {
    return Serve("Recordset.get_BOF", [&] { *beforeFirst = VariantBool(Cursor().bIsBof()); });
}

HResult CRecordset::get_EOF(VARIANT_BOOL* afterLast) {
    return Serve("Recordset.get_EOF", [&] { *afterLast = VariantBool(Cursor().bIsEof()); });
}

HResult CRecordset::get_RecordCount(int32_t* rows) {
    return Serve("Recordset.get_RecordCount", [&] { *rows = Cursor().nGetRecordCount(); });
}

HResult CRecordset::get_AbsolutePosition(int32_t* position) {
    return Serve("Recordset.get_AbsolutePosition", [&] { *position = Cursor().nGetPosition(); });
}

HResult CRecordset::get_Status(int32_t* status) {
    return Serve("Recordset.get_Status", [&] { *status = Number(Cursor().eGetStatus()); });
}

HResult CRecordset::get_Bookmark(VARIANT* bookmark) {
    // A double holds every 32-bit integer exactly, so a bookmark comes back unchanged in
    // put_Bookmark.
    return Serve("Recordset.get_Bookmark",
                 [&] { *bookmark = com::Variant::FromDouble(Cursor().nGetBookmark()).Detach(); });
}

HResult CRecordset::put_Bookmark(VARIANT bookmark) {
    return Serve("Recordset.put_Bookmark", [&] {
        CCursor& cursor = Cursor();
        // Only the type that get_Bookmark hands out is taken; an integer is refused even if its
        // value would fit.
        if (bookmark.vt != com::VarType::R8)
            throw Failure(ErrorNumber::InvalidArgument, "The value is no bookmark.");
        cursor.GoToBookmark(static_cast<int32_t>(bookmark.dblVal));
    });
}

HResult CRecordset::Move(int32_t rows, VARIANT start) {
    return Serve({"Recordset.Move", {}, {rows}}, [&] {
        // Fetched first, so a closed recordset is reported before an unwanted argument.
        CCursor& cursor = Cursor();
        RequireOmitted(start);
        cursor.Move(rows);
    });
}

HResult CRecordset::MoveNext() {
    return Serve("Recordset.MoveNext", [&] { Cursor().Move(1); });
}

HResult CRecordset::MovePrevious() {
    return Serve("Recordset.MovePrevious", [&] { Cursor().Move(-1); });
}

HResult CRecordset::MoveFirst() {
    return Serve("Recordset.MoveFirst", [&] { Cursor().MoveFirst(); });
}

HResult CRecordset::MoveLast() {
    return Serve("Recordset.MoveLast", [&] { Cursor().MoveLast(); });
}

HResult CRecordset::AddNew(VARIANT fields, VARIANT values) {
    return Serve("Recordset.AddNew", [&] {
        CCursor& cursor = Cursor();
        // The short form with fields and values is not served: a client adds the row, sets its
        // fields one by one and then calls Update.
        RequireOmitted(fields);
        RequireOmitted(values);
        cursor.AddNew();
    });
}

HResult CRecordset::Update(VARIANT fields, VARIANT values) {
    return Serve("Recordset.Update", [&] {
        CCursor& cursor = Cursor();
        RequireOmitted(fields);
        RequireOmitted(values);
        cursor.Update();
    });
}

HResult CRecordset::CancelUpdate() {
    return Serve("Recordset.CancelUpdate", [&] { Cursor().CancelUpdate(); });
}

HResult CRecordset::Delete(ado::Affect rows) {
    return Serve("Recordset.Delete", [&] {
        // Checked before the cursor is asked for, so another scope is refused as not implemented
        // on a closed recordset too.
        if (rows != ado::Affect::Current)
            throw Failure(com::kNotImplemented, "Only the current row can be deleted.");
        Cursor().Delete();
    });
}

}  // namespace ov::testbed::provider
