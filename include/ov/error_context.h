#pragma once

#include <cstdint>

#include "ov/error.h"
#include "ov/interface.h"

namespace ov {

// How an operation failed, in terms that the host can act on.
enum class ErrorKind : int32_t {
    None = -1,
    General = 0,
    DuplicateKey = 3,
    IntegrityViolation = 4,
    NotSupported = 7,
    CheckViolation = 8,  // also a mandatory value that is missing
    KeyNotFound = 9,
    TableNotFound = 11,
};

// The outcome of the last operation. The host only borrows it, so positions 5 and 6 do not count
// references as they do in the other interfaces.
class IErrorContext : public IInterface {
public:
    int32_t nGetInterfaceKind() final { return 1; }
    int32_t nGetInterfaceRevision() final { return 1; }

    // 5. The whole error as text, valid until this position is called again; empty without an error.
    virtual const char16_t* pszGetMessage() = 0;
    virtual uint32_t nGetErrorId() const = 0;             // 6. 0 without an error
    virtual ErrorKind nGetKind() const = 0;               // 7
    virtual const char16_t* pszGetTableName() const = 0;  // 8. Null when the error names none
    virtual const char16_t* pszGetItemName() const = 0;   // 9. Likewise
    virtual IError* pGetError() = 0;                      // 10. Never null, and not counted
    virtual ErrorLevel nGetLevel() const = 0;             // 11

    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}

    virtual void* pDestroy(uint32_t flags) = 0;  // 17. The deleting position
    virtual void Reset() = 0;                    // 18

protected:
    ~IErrorContext() = default;
};

}  // namespace ov
