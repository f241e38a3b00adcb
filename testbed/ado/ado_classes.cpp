#include "testbed/ado/ado_classes.h"

#include <stdexcept>

#include "platform/registry.h"
#include "testbed/ado/catalog/catalog.h"
#include "testbed/ado/catalog/index.h"
#include "testbed/ado/catalog/table.h"
#include "testbed/ado/objects/command.h"
#include "testbed/ado/objects/enumerator.h"
#include "testbed/ado/objects/recordset.h"

namespace ov::testbed {
namespace {

using namespace provider;

// Factories are static, so they do not count references.
template <class Class>
class Factory final : public com::IClassFactory {
public:
    explicit Factory(const char* callName) : m_callName(callName) {}

    HResult OV_STDCALL QueryInterface(const Guid& id, void** object) override {
        *object = id == kIid || id == IUnknown::kIid ? this : nullptr;
        return *object ? com::kOk : com::kNoInterface;
    }
    uint32_t OV_STDCALL AddRef() override { return 1; }
    uint32_t OV_STDCALL Release() override { return 1; }
    HResult OV_STDCALL LockServer(int32_t) override { return com::kOk; }

    HResult OV_STDCALL CreateInstance(IUnknown*, const Guid& interfaceId, void** object) override {
        *object = nullptr;
        try {
            CWatchers::NoteCall(m_callName);
        } catch (const Failure& failure) {
            return failure.result;
        }
        return MakeRef<Class>()->QueryInterface(interfaceId, object);
    }

private:
    const char* const m_callName;
};

template <class Class>
uint32_t nRegister(const Guid& classId, const char* callName) {
    static Factory<Class> factory(callName);
    uint32_t cookie = 0;
    if (com::bFailed(com::CoRegisterClassObject(classId, factory, cookie)))
        throw std::runtime_error("A class of the ADO stand-ins cannot be registered.");
    return cookie;
}

// Without a version every error of the module would start with a warning. A system's own entry is left alone.
void RegisterVersion() {
    constexpr auto kRoot = platform::RegistryRoot::LocalMachine;
    constexpr TextView kKey = u"Software\\Microsoft\\DataAccess";
    constexpr TextView kName = u"FullInstallVer";
    std::u16string version;
    if (platform::eReadRegistryText(kRoot, kKey, kName, 100, version) != platform::RegistryResult::Found)
        platform::bWriteRegistryText(kRoot, kKey, kName, u"10.0.19041.1");
}

}  // namespace

CAdoClasses::CAdoClasses() {
    com::CoInitialize();
    RegisterVersion();
    m_cookies = {
        nRegister<CConnection>(ado::kConnectionClass, "New.Connection"),
        nRegister<CCommand>(ado::kCommandClass, "New.Command"),
        nRegister<CRecordset>(ado::kRecordsetClass, "New.Recordset"),
        nRegister<CCatalog>(adox::kCatalogClass, "New.Catalog"),
        nRegister<provider::CTable>(adox::kTableClass, "New.Table"),
        nRegister<CColumn>(adox::kColumnClass, "New.Column"),
        nRegister<CIndex>(adox::kIndexClass, "New.Index"),
        nRegister<CEnumerator>(oledb::kEnumeratorClass, "New.Enumerator"),
    };
}

CAdoClasses::~CAdoClasses() {
    for (const uint32_t cookie : m_cookies)
        com::CoRevokeClassObject(cookie);
}

}  // namespace ov::testbed
