#include "testbed/host/host.h"

#include <stdexcept>

#include "ov/messages.h"
#include "ov/value_entry_points.h"
#include "testbed/host/services.h"

namespace ov::testbed {
namespace {

void Require(bool done, const char* failure) {
    if (!done)
        throw std::runtime_error(failure);
}

}  // namespace

Host::Host(Ado ado) {
    if (ado == Ado::StandIn)
        m_adoClasses.emplace();
    AttachOwnFoundation();
    const Module& library = TheModule();
    uint32_t needed = 0;
    Require(library.bDLLCompatible(CallerKind::Host, kInterfaceVersion, &needed) &&
                library.CheckVersion() == kProductVersion,
            "the module is of another version");

    library.bExternalInitLibrary();
    AttachBlock block = MakeAttachBlock();
    Require(library.Execution(ExecutionCode::Attach, &block), "the module did not attach");
    Require(
        library.bInitKSConvFromVM(block.hostModule, kValueEntryPointsVersion, kValueEntryPointsVersion) &&
            library.bInitKSCalcFromVM(block.hostModule, kValueEntryPointsVersion, kValueEntryPointsVersion),
        "the module did not find the host's value entry points");
    library.CommandeComposante(ComponentCommand::SetMessageCallback,
                               reinterpret_cast<void*>(&nGetHostMessage));

    m_driver = Ref<IDriver>::Adopt(library.piQueryInterface());
    Require(m_driver.Get(), "the module gave no driver");
}

Host::~Host() {
    m_driver.Reset();
    TheModule().Execution(ExecutionCode::Detach, nullptr);
    TheModule().ExternalTermLibrary();
}

}  // namespace ov::testbed
