// The objects through which the host names a connection, a data file and the key of a query. The host
// implements them; the module never calls a reserved position.
#pragma once

#include <cstdint>

#include "ov/interface.h"

namespace ov {

// A string object as both sides lay it out: one pointer, which is null for the empty text.
struct TextHolder {
    const char16_t* text = nullptr;
};

enum class AccessMode : int32_t {
    Undefined = 0,
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};

// The cursors that the host wishes for. What it leaves open, the module settles with the provider.
enum class ConnectionOption : uint32_t {
    ServerCursor = 0x01,
    ClientCursor = 0x02,
    DynamicCursor = 0x04,
    KeysetCursor = 0x08,
    StaticCursor = 0x10,
    ReadOnlyLock = 0x20,
    PessimisticLock = 0x40,
    OptimisticLock = 0x80,
    ForwardOnlyCursor = 0x100,
};

// A connection keeps a reference on its description. Any text may be null; the module frees none.
class IConnectionDescription : public ICountedInterface {
public:
    // The module asks nGetCacheSize only of a description that answers at least this at position 0.
    static constexpr int32_t kFirstKindWithCacheSize = 4;

    virtual const char16_t* pszGetUserName() const = 0;    // 7
    virtual const char16_t* pszGetPassword() const = 0;    // 8
    virtual const char16_t* pszGetDataSource() const = 0;  // 9
    virtual void Reserved10() {}
    virtual AccessMode nGetAccessMode() const = 0;  // 11
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual const char16_t* pszGetProvider() const = 0;      // 14: none means the ODBC bridge
    virtual int32_t nGetConnectionTimeout() const = 0;       // 15: seconds, -1 for the provider's own
    virtual int32_t nGetCommandTimeout() const = 0;          // 16: likewise
    virtual const char16_t* pszGetExtendedInfo() const = 0;  // 17: "key=value;" settings
    virtual const TextHolder* pGetName() const = 0;          // 18: names the connection in messages
    virtual uint32_t nGetOptionFlags() const = 0;            // 19: ConnectionOption bits
    virtual void Reserved20() {}
    virtual const char16_t* pszGetDatabaseName() const = 0;  // 21
    virtual int64_t nGetCacheSize() const = 0;               // 22: rows, -2 for automatic
    virtual void Reserved23() {}
    virtual void Reserved24() {}
    virtual const char16_t* pszGetCatalogText(const char16_t* catalog) const = 0;  // 25: for messages

protected:
    ~IConnectionDescription() = default;
};

// The name to show for a connection: never null, and free of the password.
inline const char16_t* pszGetConnectionName(const IConnectionDescription& description) {
    const TextHolder* name = description.pGetName();
    return name && name->text ? name->text : u"";
}

// One data file in one context of the host. A context itself is passed as an object of this type too. The
// module keeps the two numbers, never the object.
class IHostFileObject : public ICountedInterface {
public:
    virtual uint32_t nGetFileId() const = 0;     // 7: unique within the context
    virtual uint32_t nGetContextId() const = 0;  // 8

protected:
    ~IHostFileObject() = default;
};

// Asks that a query be read on a given key from the start.
class IKeyRequest : public ICountedInterface {
public:
    virtual void Reserved7() {}
    virtual const char16_t* pszGetKeyName() const = 0;  // 8: null or empty leaves the choice to the module
    virtual uint32_t nGetReadOptions() const = 0;       // 9: of the first read

protected:
    ~IKeyRequest() = default;
};

}  // namespace ov
