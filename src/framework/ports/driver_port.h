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

// The driver is the one implementation, reached through the connections that it caches
// (IConnection::pGetDriver). Nobody deletes it through the port. Every operation is called under the module
// lock.
class IDriverPort {
public:
    // What a record source uses before it knows the size of its rows: no window.
    static constexpr int64_t kDefaultFetchWindow = -1;

    // The driver's SQL functions, made on first use and lent: they live as long as the driver, or for as long
    // as the host holds them. Null when the access method has none.
    virtual ISqlService* pGetSqlFunctions() = 0;

    // Called by the end of the last lease of `connection`, which the driver's cache still holds: the cache
    // closes it and lets it go unless the host has it open, so the caller must not touch it afterwards.
    virtual void OnConnectionReleased(IConnection& connection) = 0;
    // Where a failure goes that has no context of its own; it lives as long as the driver.
    virtual CErrorContext& ErrorContext() const = 0;

protected:
    ~IDriverPort() = default;
};

}  // namespace ov
