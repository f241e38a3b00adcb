// What the framework below the driver asks of it: the objects that each access method forms in its own way,
// the end of a connection's lease, and the error context for failures that have no other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/ports/value_ref.h"
#include "ov/ref.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CItemValueBuffer;
class CRecordSource;
class CTableDescription;
class CTypedValue;
class ICursor;
class IConnection;
class IItemDescription;
class ISqlService;
class IStatement;

// The driver is the one implementation. Nobody deletes it through the port. Every operation is called under
// the module lock.
class IDriverPort {
public:
    // What a record source uses before it knows the size of its rows: no window.
    static constexpr int64_t kDefaultFetchWindow = -1;

    // Each answers a new object for the caller to keep, and none answers null unless it says so. A connection
    // that is handed must be of the driver's access method (another throws UnknownConnection); what is made
    // for it holds a lease of it. None needs it open.
    virtual Ref<CTableDescription> pNewTableDescription(IConnection& connection) = 0;
    virtual Ref<CRecordSource> pNewRecordSource(CTableDescription* table, IConnection& connection,
                                                CErrorContext* errors) = 0;
    // Null for an item type that the access method cannot hold.
    virtual Ref<CDataItem> pNewDataItem(IItemDescription& description) = 0;
    virtual Ref<IStatement> pNewSqlStatement(IConnection& connection) = 0;
    virtual Ref<CItemValueBuffer> pNewValueBuffer(IConnection& connection) = 0;

    // A buffer for the item's values or, without an item, for typed values of the value's type, holding the
    // value; null, with the error recorded, when it cannot be stored.
    virtual Ref<CItemValueBuffer> pCreateValueBufferFromValue(IConnection& connection, CDataItem* item,
                                                              const CTypedValue& value,
                                                              CErrorContext* errors) = 0;
    // It holds the item, which may be null, and the buffer.
    virtual Ref<IValueRef> pCreateValueRefForItem(CDataItem* item, CItemValueBuffer& value, size_t position,
                                                  ValueRefFlags flags) = 0;
    // Made on first use and lent: they live as long as the driver, or for as long as the host holds them.
    // Null when the access method has none.
    virtual ISqlService* pGetSqlFunctions() = 0;

    // Called by the end of the last lease of `connection`, which the driver's cache still holds: the cache
    // lets it go, and closes it, when nothing else holds it and it may close (IConnection::bCanClose). The
    // caller must not touch it afterwards.
    virtual void OnConnectionReleased(IConnection& connection) = 0;
    // Where a failure goes that has no context of its own; it lives as long as the driver.
    virtual CErrorContext& ErrorContext() const = 0;

protected:
    ~IDriverPort() = default;
};

// The newest driver that still lives, or null: the same object as gpDriver, seen through this port.
extern IDriverPort* gpDriverPort;

}  // namespace ov
