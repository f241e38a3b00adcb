// What the framework below the driver asks of it: the objects that each access method forms in its own way
// and that live on no connection, the end of a connection's lease, and the error context for failures that
// have no other. What lives on a connection, the connection makes.
#pragma once

#include <cstdint>

#include "ov/ref.h"

namespace ov {

class CErrorContext;
class IConnection;
class ISqlService;

// The driver is the one implementation. Nobody deletes it through the port.
class IDriverPort {
public:
    // What a record source uses before it knows the size of its rows: no window.
    static constexpr int64_t kDefaultFetchWindow = -1;

    // Made on first use and lent; null when the access method has none.
    virtual ISqlService* pGetSqlFunctions() = 0;

    // Called when a lease of a connection has ended, for the driver's cache to let go of it.
    virtual void OnConnectionReleased(IConnection& connection) = 0;
    // Where a failure goes that has no context of its own.
    virtual CErrorContext& ErrorContext() const = 0;

protected:
    ~IDriverPort() = default;
};

}  // namespace ov
