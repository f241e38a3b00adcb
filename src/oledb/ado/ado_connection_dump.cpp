// The texts in which a connection describes itself. They call no provider.

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"
#include "oledb/ado/ado_connection.h"

namespace ov {

namespace {

using ado::CursorOption;

// Answers ADO's own constant names, so that a report can be compared with ADO's documentation. A
// value outside the list gives a readable word, since a report should not fail over it.
TextView pszLockTypeName(ado::LockType lock) {
    switch (lock) {
        case ado::LockType::Unspecified: return u"adLockUnspecified";
        case ado::LockType::ReadOnly: return u"adLockReadOnly";
        case ado::LockType::Pessimistic: return u"adLockPessimistic";
        case ado::LockType::Optimistic: return u"adLockOptimistic";
        case ado::LockType::BatchOptimistic: return u"adLockBatchOptimistic";
        default: return u"Unknown";
    }
}

TextView pszCursorTypeName(ado::CursorType type) {
    switch (type) {
        case ado::CursorType::Unspecified: return u"adOpenUnspecified";
        case ado::CursorType::ForwardOnly: return u"adOpenForwardOnly";
        case ado::CursorType::Keyset: return u"adOpenKeyset";
        case ado::CursorType::Dynamic: return u"adOpenDynamic";
        case ado::CursorType::Static: return u"adOpenStatic";
        default: return u"Unknown";
    }
}

TextView pszCursorLocationName(ado::CursorLocation location) {
    switch (location) {
        case ado::CursorLocation::None: return u"adUseNone";
        case ado::CursorLocation::Server: return u"adUseServer";
        case ado::CursorLocation::Client: return u"adUseClient";
        default: return u"Unknown";
    }
}

// Unknown means that no access was asked for. Modes other than these three fall to the default,
// and CreateAdoObject does not pass them to ADO either.
TextView pszAccessName(ado::ConnectMode access) {
    switch (access) {
        case ado::ConnectMode::Unknown: return u"Undefined";
        case ado::ConnectMode::Read: return u"Read";
        case ado::ConnectMode::ReadWrite: return u"Read/Write";
        default: return u"Internal Error : Undefined";
    }
}

constexpr std::pair<TypeClass, TextView> kTypeClassNames[] = {
    {TypeClass::Integer, u"INTEGER"}, {TypeClass::Real, u"FLOAT"},   {TypeClass::Text, u"CHAR"},
    {TypeClass::DateTime, u"DATE"},   {TypeClass::Boolean, u"BOOL"}, {TypeClass::Decimal, u"DECIMAL"},
};

// The names follow the order of the table, whatever order the classes were added in. The number
// beside them holds the raw bits, so a class without a table entry still shows there.
CWideString FormatTypeClasses(TypeClasses classes) {
    CWideString names;
    for (const auto& [typeClass, name] : kTypeClassNames) {
        if (classes.bHas(typeClass))
            names += name;
    }
    return Format(u"<%d> = <%s>", classes.nBits(), names);
}

// Pairs a function with the cursor options it depends on; empty needs stand for a function that
// asks for no particular option. The field order matters, because FormatSupport unpacks entries by
// position.
struct RecordFunction {
    Capabilities needs;
    TextView name;
};

// The host's record functions.
constexpr RecordFunction kRecordFunctions[] = {
    {{CursorOption::AddNew, CursorOption::Update, CursorOption::Bookmark}, u"QAjoute"},
    {CursorOption::Delete, u"QSupprime"},
    {{CursorOption::Update, CursorOption::Bookmark}, u"QModifie"},
    {{}, u"QPositionCourante"},
    {{}, u"QAvance"},
    {CursorOption::MovePrevious, u"QRecule"},
    {CursorOption::Bookmark, u"QLitPremier"},
    {CursorOption::Bookmark, u"QLitSuivant"},
    {{CursorOption::Bookmark, CursorOption::MovePrevious}, u"QLitPrecedent"},
    {{}, u"QRecherche"},
};

// Two lines: the entries of the table that a cursor can serve, and the others.
template <class Table>
CWideString FormatSupport(TextView subject, const Table& table, Capabilities capabilities) {
    // The table can be of any type whose entries unpack into needs and a name, which lets the
    // cursor options and the record functions share this code.
    CWideString supported;
    CWideString unsupported;
    // Without any capability the table is not consulted, so even functions with empty needs, such
    // as QAvance, are covered by the word All.
    if (capabilities.bIsEmpty()) {
        unsupported = u"All";
    } else {
        for (const auto& [needs, name] : table)
            (capabilities.bHas(needs) ? supported : unsupported) += Concat(name, u';');
    }
    // The subject is put directly before both labels: Capacities gives CapacitiesSupported and
    // CapacitiesNotsupported. Each listed name ends with a semicolon, the last one too.
    return Format(u"%sSupported = <%s>\r\n%sNotsupported = <%s>\r\n", subject, supported, subject,
                  unsupported);
}

}  // namespace

CWideString FormatCursorSettings(const CCursorSettings& settings) {
    // Unknown capabilities become -1, printed as ffffffff, which keeps them apart from a known but
    // empty set, printed as 0.
    const int32_t mask = settings.capabilities ? settings.capabilities->nBits() : -1;
    return Format(u"LockType = <%s>, Location = <%s>, Type = <%s>, Capacities = <%x>",
                  pszLockTypeName(settings.lock), pszCursorLocationName(settings.location),
                  pszCursorTypeName(settings.type), static_cast<uint32_t>(mask));
}

// The free texts pass through m_passwords, because a password may stand in the data source or the
// extended properties as well as in its own parameter. A new field that can carry one needs the
// same treatment.
CWideString CAdoConnection::DumpParameters() const {
    // Only the presence of a password is shown, by a fixed mask that does not reveal its length. A
    // missing password and an empty one look the same.
    const bool hasPassword = m_parameters.password && !m_parameters.password->bIsEmpty();
    return Format(
        u"\r\n[Connection parameters]"
        u"\r\nDataSource = <%s>"
        u"\r\nInitial Catalog = <%s>"
        u"\r\nProvider = <%s>"
        u"\r\nUser = <%s>"
        u"\r\nPassword = <%s>"
        u"\r\nExtended Info = <%s>"
        u"\r\nAccess = <%s>"
        u"\r\n"
        u"\r\n[Connection settings]"
        u"\r\nConnectionTimeout = <%d>"
        u"\r\nCommandTimeout = <%d>"
        u"\r\n",
        m_shownDataSource, m_passwords.Conceal(m_parameters.initialCatalog), m_shownProvider,
        m_passwords.Conceal(m_parameters.user.value_or(CWideString())), hasPassword ? u",###" : u"",
        m_passwords.ConcealOptions(m_parameters.extendedProperties), pszAccessName(m_parameters.access),
        m_parameters.connectionTimeout, m_parameters.commandTimeout);
}

// Of the two type lines, the first has only the types refused while running, and the second adds
// those known from the quirks. The separator and date format lines are fixed text.
CWideString CAdoConnection::DumpCapabilities() const {
    CWideString text = Format(
        u"\r\n[Data format]"
        u"\r\nQuery Parameter Checked = %s"
        u"\r\nQuery Parameter Needing conversion = %s"
        u"\r\nDecimalSeparator = <Undefined>"
        u"\r\nDateFormat = <Undefined>"
        u"\r\n"
        u"\r\n[Cursor settings Match]\r\n",
        FormatTypeClasses(m_learnedConversionTypes), FormatTypeClasses(m_conversionTypes));
    for (const CCursorSettings& setting : m_cursors.Settings())
        text += FormatCursorSettings(setting) + kNewLine;

    int number = 0;
    for (const auto& [order, cursor] : m_cursors.ProbedCursors()) {
        // A cursor whose capabilities are unknown counts as having none here: its settings show
        // ffffffff, while both support tables below say All under Notsupported.
        const Capabilities capabilities = cursor.capabilities.value_or(Capabilities());
        // The number counts from 1 in the order of the probed cursors; it is not the key stored
        // with them.
        text +=
            Format(u"\r\n[Recordset %d]\r\nSettings = <%s>\r\n%s%s\r\n", ++number,
                   FormatCursorSettings(cursor), FormatSupport(u"Capacities", kCursorOptions, capabilities),
                   FormatSupport(u"QFFunctions", kRecordFunctions, capabilities));
    }
    return text;
}

}  // namespace ov
