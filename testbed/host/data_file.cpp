// Opening a data file, and moving in it.
#include "testbed/host/data_file.h"

#include <array>

namespace ov::testbed {
namespace {

class KeyRequest final : public Counted<IKeyRequest> {
public:
    explicit KeyRequest(const QueryRun& query) : m_key(Widen(query.key)), m_options(query.readOptions) {}

    const char16_t* pszGetKeyName() const override { return m_key.pszGetText(); }
    uint32_t nGetReadOptions() const override { return m_options.nBits(); }

private:
    const CWideString m_key;
    const ReadOptions m_options;
};

const CTypedValue* pValueOf(const Bound& bound) {
    return bound.value ? bound.value->Typed() : nullptr;
}

}  // namespace

DataFile::DataFile(Session& session, std::string_view table, uint32_t context)
    : DataFile(session, session.Describe(table), Opening::Open, context) {}

DataFile::DataFile(Session& session, const Ref<ITableDescription>& table, Opening opening, uint32_t context)
    : m_session(session), m_file(context) {
    TakeInterface(session.Driver().pGetFileInterface(session.Description(), table.Get()));
    Open(opening);
}

DataFile::DataFile(Session& session, const QueryRun& query, uint32_t context)
    : m_session(session),
      m_file(context),
      m_queryName(Widen(query.name.empty() ? "query" + std::to_string(m_file.nGetFileId()) : query.name)) {
    const Ref<ISqlModule> statement = query.options.bHas(OpenOption::Unparsed)
                                          ? UnparsedStatement(query.sql, query.parameters)
                                          : ParseStatement(query.sql, session.Tables(), query.parameters);
    KeyRequest request(query);
    IFileInterface* opened = nullptr;
    session.Check(session.Driver().bOpenFile(&opened, &m_file, m_queryName->pszGetText(),
                                             session.Description(), statement.Get(), query.options.nBits(),
                                             query.key.empty() ? nullptr : &request));
    if (opened)
        TakeInterface(opened);
    pszUseKey(query.key);
}

DataFile::~DataFile() {
    if (m_interface)
        m_interface->bClose(&m_file);
    else
        m_session.Driver().bCloseFile(&m_file, m_queryName->pszGetText(), m_session.Description());
}

// Files on one table share an interface, whose records are laid out by the description it was first given.
void DataFile::TakeInterface(IFileInterface* counted) {
    m_session.Check(counted != nullptr);
    m_interface = Ref<IFileInterface>::Adopt(counted);
    m_table = Ref<ITableDescription>::Adopt(m_interface->pGetTableDescription());
    if (const Ref<IItemDescription> key = IdentifyingKeyOf(*m_table))
        m_key = key->pszGetName();
}

// The driver's context is reset by nearly every call, so an error there is never a stale one.
ModuleError DataFile::LastError() {
    IErrorContext& drivers = *m_session.Driver().pGetErrorContext();
    return ModuleError(drivers.nGetKind() != ErrorKind::None ? drivers
                                                             : *m_interface->pGetErrorContext(&m_file));
}

void DataFile::Check(Flag done) {
    if (!done)
        throw LastError();
}

void DataFile::Open(Opening opening) {
    switch (opening) {
        case Opening::Open: return Check(m_interface->bOpen(&m_file, 0, 0));
        case Opening::OpenOrCreate: return Check(m_interface->bOpenOrCreate(&m_file, 0, 0));
        case Opening::Create: return Check(m_interface->bCreate(&m_file, 0));
        case Opening::Later: return;
    }
}

void DataFile::Close() {
    Check(m_queryName
              ? m_session.Driver().bCloseFile(&m_file, m_queryName->pszGetText(), m_session.Description())
              : m_interface->bClose(&m_file));
}

void DataFile::Drop() {
    Check(m_interface->bDropTable(&m_file));
}

void DataFile::DeleteAll() {
    Check(m_interface->bDeleteAllRecords(&m_file));
}

const char16_t* DataFile::pszUseKey(std::string_view key) {
    if (!key.empty())
        m_key = Widen(key);
    return m_key.pszGetText();
}

bool DataFile::Move(ReadMode mode, int64_t count, std::string_view key) {
    const uint32_t options = m_readOptions.nBits();
    Check(count == 1 ? m_interface->bReadByKey(&m_file, pszUseKey(key), mode, true, m_access, 0, options)
                     : m_interface->bReadOnKeyCursor(&m_file, pszUseKey(key), mode, count, true, m_access, 0,
                                                     options));
    return !bIsOut();
}

void DataFile::ChangeKey(std::string_view key) {
    Check(m_interface->bChangeKey(&m_file, pszUseKey(key), m_readOptions.nBits()));
}

bool DataFile::Reread() {
    Check(m_interface->bRead(&m_file, 0, m_access, 0));
    return !bIsDeleted();
}

bool DataFile::Search(std::string_view key, const Value& value, bool exact, bool forward) {
    Check(m_interface->bSeek(&m_file, pszUseKey(key), value.Typed(), exact, true, m_access, 0, forward,
                             m_readOptions.nBits()));
    return bMatches();
}

bool DataFile::bMatches() {
    Flag matches = false;
    Flag found = false;
    Check(m_interface->bGetCursorBounds(&m_file, pszUseKey(), &matches, &found));
    return found && matches;
}

bool DataFile::bIsOut() {
    Flag notFound = false;
    Check(m_interface->bGetFound(&m_file, pszUseKey(), &notFound));
    return notFound;
}

void DataFile::EndSearch() {
    Check(m_interface->bResetCursor(&m_file, pszUseKey()));
}

void DataFile::Filter(std::string_view key, const Bound& lower, const Bound& upper,
                      std::string_view condition) {
    const Ref<ISqlModule> parsed =
        condition.empty() ? nullptr : ParseCondition(condition, *m_table, {}, m_session.Tables());
    Check(m_interface->bSetFilter(&m_file, pszUseKey(key), pValueOf(lower), lower.inclusive, pValueOf(upper),
                                  upper.inclusive, parsed.Get()));
}

std::string DataFile::Filter(std::string_view condition, const Parameters& parameters) {
    const Ref<ISqlModule> parsed = ParseCondition(condition, *m_table, parameters, m_session.Tables());
    TextHolder key;
    Check(m_interface->bSetFilterFromItems(&m_file, parsed.Get(), &key));
    m_key = key.text;
    return Narrow(m_key);
}

void DataFile::EnableFilter(bool enabled) {
    Check(enabled ? m_interface->bActivateFilter(&m_file, pszUseKey(), 0)
                  : m_interface->bDeactivateFilter(&m_file, pszUseKey(), 0));
}

int32_t DataFile::SavePosition() {
    int32_t position = 0;
    Check(m_interface->bSavePosition(&m_file, pszUseKey(), &position, 0));
    return position;
}

void DataFile::RestorePosition(int32_t position, bool keep, RestoreOptions options) {
    std::array<char16_t, IFileInterface::kKeyNameRoom> key{};
    Check(m_interface->bRestorePosition(&m_file, position, key.data(), keep, options.nBits()));
    m_key = key.data();
}

bool DataFile::bSamePosition(int32_t first, int32_t second) {
    Flag same = false;
    Check(m_interface->bComparePositions(&m_file, first, second, &same));
    return same;
}

int32_t DataFile::nPerMille() {
    int32_t perMille = 0;
    Check(m_interface->bGetPositionPerMille(&m_file, pszUseKey(), &perMille, 0, 0));
    return perMille;
}

void DataFile::MoveToPerMille(int32_t perMille) {
    Check(m_interface->bMoveToPerMille(&m_file, pszUseKey(), perMille, 0, m_readOptions.nBits()));
}

int64_t DataFile::Count(ReadOptions options) {
    int64_t count = 0;
    const CountOptions what = CountOption::LiveRecords;
    Check(m_interface->bCountOnCurrentCursor(&m_file, &count, what.nBits(), options.nBits()));
    return count;
}

}  // namespace ov::testbed
