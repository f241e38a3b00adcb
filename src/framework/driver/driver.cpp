// The driver's life, its factories, and the positions that need no connection.
#include "framework/driver/driver.h"

#include "framework/description/table_description.h"
#include "framework/driver/file_interface.h"
#include "framework/ports/connection.h"
#include "framework/ports/newest_driver.h"
#include "framework/ports/sql_service.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "framework/source/shared_instance_registry.h"
#include "ov/exports.h"
#include "ov/sql_module.h"

namespace ov {
namespace {

using Here = SiteIn<SourceFile::Driver>;

constexpr int32_t kOwnModuleKind = 17;
constexpr TextView kOwnLibrary = u"ov230oldb.dll";
constexpr TextView kSqlLibrary = u"ov230sql.dll";

}  // namespace

CDriver* gpDriver = nullptr;
IDriverPort* gpDriverPort = nullptr;

CDriver::CDriver()
    : m_link(std::make_shared<CDriver*>(this)), m_errors(MakeRef<CErrorContext>()), m_connections(*this) {
    const ModuleLock lock;
    m_older = std::exchange(gpDriver, this);
    gpDriverPort = this;
}

CDriver::~CDriver() {
    const ModuleLock lock;
    ClearCaches();
    *m_link = nullptr;
    CDriver** slot = &gpDriver;
    while (*slot != this)
        slot = &(*slot)->m_older;
    *slot = m_older;
    gpDriverPort = gpDriver;
}

// Each cache holds users of the next.
void CDriver::ClearCaches() {
    m_errors->Reset();
    m_lastContext = nullptr;
    m_contexts.clear();
    m_tables.RemoveAll();
    for (const Ref<ISqlService>& functions : m_allSqlFunctions)
        functions->ForgetDriver();
    m_sqlFunctions = nullptr;
    m_allSqlFunctions.clear();
    m_connections.Clear();
}

int32_t CDriver::nGiveBackHostReference() {
    // What is cached goes while the access method's factories can still be called.
    if (nHostRefCount() == 1 && nRefCount() == 0)
        ClearCaches();
    return nReleaseForHost();
}

void* CDriver::pEndForHost(uint32_t flags) {
    ClearCaches();
    return pDestroyObject(this, flags);
}

ISqlService* CDriver::pAddSqlFunctions(CErrorContext& errors) {
    const Ref<ISqlService> functions = pNewSqlFunctions(errors);
    if (functions)
        m_allSqlFunctions.push_back(functions);
    return functions.Get();
}

ISqlService* CDriver::pGetSqlFunctions() {
    if (!m_sqlFunctions)
        m_sqlFunctions = pAddSqlFunctions(*m_errors);
    return m_sqlFunctions;
}

ISqlFunctions* CDriver::pBorrowSqlFunctions() try {
    const ModuleLock lock;
    return pGetSqlFunctions();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

ISqlFunctions* CDriver::pNewSqlFunctionsFor(IErrorContext* errors) try {
    const ModuleLock lock;
    return Ref<ISqlFunctions>(pAddSqlFunctions(errors ? *pOwnContext(errors) : *m_errors)).Detach();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

IErrorContext* CDriver::pNewErrorContext() try {
    const auto errors = MakeRef<CErrorContext>();
    errors->RetainForHost();
    return errors.Get();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

IItemDescription* CDriver::pNewItemDescription() try {
    return Ref<IItemDescription>(MakeRef<CItemDescription>()).Detach();
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

ISqlFunctions* CDriver::pGetExtension(int32_t number) try {
    const Entry entry(*this);
    return number == kSqlFunctionsExtension ? Ref<ISqlFunctions>(pGetSqlFunctions()).Detach() : nullptr;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

bool CDriver::bCheckSqlModule(ISqlModule* object, IConnection& connection) {
    if (!object || m_sqlModuleChecked)
        return true;
    const auto bRefuse = [&](uint32_t site, TextView tooOld, TextView other) {
        return bReport({m_errors.Get(), &connection}, ErrorId::IncompatibleModule,
                       Site{SourceFile::FileInterface, site}, tooOld, other);
    };
    if (!object->bCheckCompatibility(kOwnModuleKind, kInterfaceVersion,
                                     reinterpret_cast<int32_t*>(&gnSqlModuleVersion)))
        return bRefuse(1, kOwnLibrary, kSqlLibrary);
    if (gnSqlModuleVersion < kInterfaceVersion)
        return bRefuse(2, kSqlLibrary, kOwnLibrary);
    m_sqlModuleChecked = true;
    return true;
}

Flag CDriver::bGetEmptyText(CTypedValue* text, uintptr_t) try {
    text->SetUnicodeString(u"");
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bSetHostValues(uintptr_t first, uintptr_t second) try {
    const ModuleLock lock;
    m_hostValues[0] = first;
    m_hostValues[1] = second;
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bSetHostValue(uintptr_t value) try {
    const ModuleLock lock;
    m_hostValues[2] = value;
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bUnsupportedFileRequest(uintptr_t, uintptr_t, uintptr_t, const char16_t* fileName, uintptr_t,
                                      uintptr_t, uintptr_t) try {
    // Keeps the error of the call before, as the list of providers does: the refusal nests under it.
    const ModuleLock lock;
    return bReportNotSupported(Here{7}, fileName);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

bool CDriver::bReportNotSupported(Site site, TextView fileName) {
    return bReport({m_errors.Get(), nullptr, ErrorKind::NotSupported}, ErrorId::NotSupported, site,
                   OnItem{fileName});
}

Ref<ISqlService> CDriver::pNewSqlFunctions(CErrorContext&) {
    return nullptr;
}

}  // namespace ov
