// The structure of one table or query. Both sides implement this table: the module describes what it finds in
// a database, and the host describes the data files it wants opened or created. Of a description made by the
// host, the module calls nothing beyond position 39.
#pragma once

#include <cstdint>

#include "ov/interface.h"
#include "ov/item_description.h"
#include "ov/ref.h"

namespace ov {

class IErrorContext;
struct TextHolder;

// Names always compare without regard to case.
enum class NameMatch : int32_t {
    Whole = 2,
    IgnoreTrailingBlanks = 3,
};

// Every item comes with a reference for the caller. Indexes count from 0; one out of range answers null.
class ITableDescription : public ICountedInterface {
public:
    static constexpr int32_t kKind = 6;
    static constexpr int32_t kRevision = 1;

    virtual const char16_t* pszGetFileName() const = 0;  // 7: the host's name for the table
    virtual const char16_t* pszGetFileNameAgain() const { return pszGetFileName(); }  // 8
    virtual const char16_t* pszGetEmptyText() const { return u""; }                   // 9
    virtual int32_t nGetRecordSize() const = 0;  // 10: in bytes, composite keys left out
    virtual void Reserved11() {}
    virtual int32_t nGetItemCount() const = 0;                                  // 12: composite keys included
    virtual int32_t nGetKeyCount() const = 0;                                   // 13
    virtual int32_t nGetMemoCount() const = 0;                                  // 14
    virtual int32_t nGetItemCountAgain() const { return nGetItemCount(); }      // 15
    virtual IItemDescription* pGetItem(int32_t index) const = 0;                // 16: in column order
    virtual IItemDescription* pFindItemByName(const char16_t* name) const = 0;  // 17: or null
    virtual IItemDescription* pGetKey(int32_t index) const = 0;                 // 18
    virtual IItemDescription* pGetMemoItem(int32_t index) const = 0;            // 19
    virtual int32_t nReserved20() { return 1; }
    virtual const char16_t* pszGetTableName() const = 0;       // 21: its name in the database
    virtual IItemDescription* pGetIdentifyingKey() const = 0;  // 22: what best tells records apart
    virtual const char16_t* pszGetAuxText1() const = 0;        // 23
    virtual const char16_t* pszGetTableType() const = 0;       // 24: the second auxiliary text
    virtual const char16_t* pszGetAuxText3() const = 0;        // 25
    virtual const char16_t* pszGetDatabaseName() const = 0;    // 26
    virtual int32_t nReserved27() { return 0; }
    virtual int32_t nReserved28() { return 0; }
    virtual int32_t nReserved29() { return 1; }
    virtual void Reserved30() {}
    virtual void Reserved31() {}
    virtual void Reserved32() {}
    virtual void Reserved33() {}
    virtual void Reserved34() {}
    virtual void Reserved35() {}
    virtual void Reserved36() {}
    virtual void Reserved37() {}
    virtual void Reserved38() {}
    virtual void Reserved39() {}
    virtual void* pDestroy(uint32_t flags) = 0;      // 40: the deleting position; use Release instead
    virtual int32_t nGetFullRecordSize() const = 0;  // 41: composite keys included
    virtual IItemDescription* pFindItem(const char16_t* name, NameMatch match) const = 0;  // 42: or null

    // The rest is the module's own, and a host need not write it. An error context may be null.

    // 43: whether this table has a column for every item of the other, composite keys aside.
    virtual Flag bHasItemsOf(const ITableDescription*, IErrorContext*) const { return false; }
    // 44: the base, then the number. The text is the module's, and lasts until the next such call.
    virtual void FormatNumberedName(TextHolder*, const char16_t* /*base*/, int32_t /*number*/) {}
    // 45: a copy with a reference, or null; the options are CloneOption bits.
    virtual ITableDescription* pCloneTable(uint32_t /*options*/, IErrorContext*) const { return nullptr; }
    // 46: whether the database can still describe the table. This description stays as it is.
    virtual Flag bCheckInDatabase(Flag /*existenceOnly*/, IErrorContext*) const { return false; }
    virtual uintptr_t nInternal47(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal48(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal49(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal50(uintptr_t, uintptr_t) { return 0; }

protected:
    ~ITableDescription() = default;
};

// The same look-ups, answering owners.

inline Ref<IItemDescription> ItemAt(const ITableDescription& table, int32_t index) {
    return Ref<IItemDescription>::Adopt(table.pGetItem(index));
}

inline Ref<IItemDescription> KeyAt(const ITableDescription& table, int32_t index) {
    return Ref<IItemDescription>::Adopt(table.pGetKey(index));
}

inline Ref<IItemDescription> MemoAt(const ITableDescription& table, int32_t index) {
    return Ref<IItemDescription>::Adopt(table.pGetMemoItem(index));
}

inline Ref<IItemDescription> ItemNamed(const ITableDescription& table, const char16_t* name) {
    return Ref<IItemDescription>::Adopt(table.pFindItemByName(name));
}

inline Ref<IItemDescription> IdentifyingKeyOf(const ITableDescription& table) {
    return Ref<IItemDescription>::Adopt(table.pGetIdentifyingKey());
}

}  // namespace ov
