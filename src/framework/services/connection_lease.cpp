#include "framework/services/connection_lease.h"

#include "framework/ports/connection.h"
#include "framework/ports/driver_port.h"
#include "framework/services/error_context.h"

namespace ov {

ConnectionLease::ConnectionLease(IConnection* connection) : m_connection(connection) {
    if (m_connection)
        m_connection->Retain();
}

void ConnectionLease::Reset() noexcept {
    IConnection* connection = std::exchange(m_connection, nullptr);
    if (!connection)
        return;
    // While it has a driver, the cache's reference keeps the connection alive past this release.
    IDriverPort* driver = connection->pGetDriver();
    // This runs in destructors, so what the closing of an unused connection throws is only recorded.
    if (connection->nRelease() == 1 && driver)
        bCatchErrors(&driver->ErrorContext(), [&] { driver->OnConnectionReleased(*connection); });
}

}  // namespace ov
