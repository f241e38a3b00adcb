// The head with which every object handed to the host begins its table of operations.
//
// A position named Reserved has a constant answer. One named Internal takes or gives objects that never leave
// the module, such as its connections: it keeps its place and its arguments, reads none, and answers 0.
#pragma once

#include "ov/abi.h"

namespace ov {

class IInterface {
public:
    virtual int32_t nGetInterfaceKind() = 0;      // 0: tells the interfaces apart
    virtual int32_t nGetInterfaceRevision() = 0;  // 1
    virtual int32_t nReserved2() { return -1; }   // 2
    virtual int32_t nReserved3() { return -1; }   // 3
    virtual void Reserved4() {}                   // 4

protected:
    ~IInterface() = default;
};

// An object arrives with one reference for the host, which gives it back through Release.
class ICountedInterface : public IInterface {
public:
    virtual void AddRef() = 0;      // 5
    virtual int32_t Release() = 0;  // 6: answers the host references left

protected:
    ~ICountedInterface() = default;
};

}  // namespace ov
