// An owner of a connection that hands it back to the driver that caches it.
#pragma once

#include <utility>

namespace ov {

class IConnection;

// Whoever may be a connection's last user holds it through a lease rather than a Ref: when the last lease
// ends and the host does not have the connection open, it is closed and leaves the cache. Used under the
// module lock.
class ConnectionLease {
public:
    ConnectionLease() = default;
    explicit ConnectionLease(IConnection* connection);
    explicit ConnectionLease(IConnection& connection) : ConnectionLease(&connection) {}
    ConnectionLease(const ConnectionLease& other) : ConnectionLease(other.m_connection) {}
    ConnectionLease(ConnectionLease&& other) noexcept
        : m_connection(std::exchange(other.m_connection, nullptr)) {}
    ~ConnectionLease() { Reset(); }

    ConnectionLease& operator=(ConnectionLease other) noexcept {
        std::swap(m_connection, other.m_connection);
        return *this;
    }

    void Reset() noexcept;

    IConnection* Get() const { return m_connection; }
    IConnection* operator->() const { return m_connection; }
    IConnection& operator*() const { return *m_connection; }
    explicit operator bool() const { return m_connection != nullptr; }

private:
    IConnection* m_connection = nullptr;
};

// A lease that can only be taken on a connection of the class T, and so gives the connection back as one.
template <class T>
class ConnectionLeaseOf {
public:
    explicit ConnectionLeaseOf(T& connection) : m_lease(connection) {}

    IConnection* Get() const { return m_lease.Get(); }
    T& operator*() const { return static_cast<T&>(*m_lease); }  // holds since the only way in is a T

private:
    ConnectionLease m_lease;
};

}  // namespace ov
