#pragma once

#include <optional>

#include "ov/driver.h"
#include "ov/ref.h"
#include "testbed/ado/ado_classes.h"
#include "testbed/host/module.h"

namespace ov::testbed {

// Whether the testbed's ADO classes are put in front of those that the system has.
enum class Ado { StandIn, System };

// One life of the module, as a virtual machine leads it: checked, started, attached and asked for a driver
// by the constructor, which throws when a step fails; released, detached and stopped by the destructor.
class Host {
public:
    explicit Host(Ado ado = Ado::StandIn);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    IDriver& Driver() const { return *m_driver; }

private:
    std::optional<CAdoClasses> m_adoClasses;
    Ref<IDriver> m_driver;
};

}  // namespace ov::testbed
