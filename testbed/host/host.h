#pragma once

#include "ov/driver.h"
#include "ov/ref.h"
#include "testbed/ado/ado_classes.h"
#include "testbed/host/module.h"

namespace ov::testbed {

// One life of the module, as a virtual machine leads it: checked, started, attached and asked for a driver
// by the constructor, which throws when a step fails; released, detached and stopped by the destructor.
// The stand-ins for ADO are registered meanwhile.
class Host {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    IDriver& Driver() const { return *m_driver; }

private:
    const CAdoClasses m_adoClasses;
    Ref<IDriver> m_driver;
};

}  // namespace ov::testbed
