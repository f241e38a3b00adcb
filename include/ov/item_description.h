// The description of one item. Both sides implement this table: the module describes the columns it finds in
// a database, and the host describes the items of its own data files and queries.
#pragma once

#include <cstdint>

#include "ov/interface.h"
#include "ov/item_type.h"
#include "ov/ref.h"

namespace ov {

class CRefString;
class CTypedValue;
class IErrorContext;
class IItemLink;
class ITableDescription;

// As an element index (from 0) or a component number (from 1): the item as a whole.
inline constexpr int32_t kWholeItem = -1;

enum class CloneOption : uint32_t {
    EveryItemAKey = 1,  // text memos excepted
    DatesAsText = 2,
};

// Texts stay valid for as long as the description lives and is not changed.
class IItemDescription : public ICountedInterface {
public:
    // The module's items answer 12 at position 0. It asks bIsNullable only of those that answer 9 or more.
    static constexpr int32_t kKind = 12;
    static constexpr int32_t kRevision = 1;
    static constexpr int32_t kFirstKindWithNullability = 9;

    virtual const char16_t* pszGetName() const = 0;  // 7: never null
    virtual int32_t nGetDimension() const = 0;       // 8: elements, 1 for a plain item
    virtual int32_t nGetSize() const = 0;            // 9: bytes of one element in a record
    // 10: what an element or kWholeItem can hold, without terminator or length; characters for WideText.
    virtual int32_t nGetCapacity(int32_t element) const = 0;
    virtual int32_t nGetTotalSize() const = 0;    // 11: size times dimension
    virtual ItemType nGetType() const = 0;        // 12
    virtual int32_t nGetColumnIndex() const = 0;  // 13: from 0
    virtual Flag bIsKey() const = 0;              // 14
    virtual Flag bIsMemo() const = 0;             // 15
    virtual Flag bIsTextMemo() const = 0;         // 16
    virtual Flag bIsBinaryMemo() const = 0;       // 17
    virtual Flag bIsNumeric() const = 0;          // 18
    virtual Flag bIsText() const = 0;             // 19: ItemType::Text only

    virtual int32_t nGetKeyNumber() const = 0;                // 20: among the table's keys, or -1
    virtual int32_t nGetSubItemCount() const = 0;             // 21: components of a composite key
    virtual Flag bIsPrimaryKey() const = 0;                   // 22
    virtual Flag bIsUniqueKey() const = 0;                    // 23: a primary key is unique too
    virtual Flag bIsDuplicateKey() const = 0;                 // 24
    virtual Flag bIsCompositeKey() const = 0;                 // 25
    virtual Flag bIsAscending(int32_t component) const = 0;   // 26
    virtual Flag bIsDescending(int32_t component) const = 0;  // 27
    virtual Flag bHasOption80(int32_t component) const = 0;   // 28
    virtual Flag bHasOption40(int32_t component) const = 0;   // 29
    virtual Flag bHasOption20(int32_t component) const = 0;   // 30
    // 31: the component of that number, from 1, with a reference for the caller; null when out of range.
    virtual IItemDescription* pGetSubItem(int32_t number) const = 0;

    virtual int32_t nGetOffset(int32_t element) const = 0;  // 32: in a record's data area
    virtual void Reserved33() {}
    // 34: the value a new record starts with, or null; elements count from 1 here.
    virtual const CTypedValue* pGetDefaultValue(int32_t elementNumber) const = 0;
    virtual const char16_t* pszGetAuxText1() const = 0;        // 35: carried, never interpreted
    virtual const char16_t* pszGetAuxText2() const = 0;        // 36: likewise
    virtual const char16_t* pszGetNativeTypeName() const = 0;  // 37: the provider's name for the type
    virtual int32_t nReserved38() { return 0; }
    virtual int32_t nReserved39() { return 0; }
    virtual int32_t nGetIntegerDigits() const = 0;         // 40: before the point of a Decimal
    virtual int32_t nGetScale() const = 0;                 // 41: after it, or fraction digits of a time
    virtual const char16_t* pszGetBaseColumn() const = 0;  // 42: the column it comes from
    virtual const char16_t* pszGetBaseTable() const = 0;   // 43: and that column's table
    virtual int32_t nReserved44() { return 0; }
    virtual void Reserved45(uintptr_t) {}
    virtual int32_t nReserved46(uintptr_t) { return 0; }
    virtual void Reserved47(uintptr_t, uintptr_t) {}
    virtual Flag bIsWritable() const = 0;         // 48
    virtual void SetWritable(Flag writable) = 0;  // 49: the module turns it off for a read-only column
    virtual int32_t nReserved50(uintptr_t, uintptr_t) { return 0; }
    virtual int32_t nReserved51(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual int32_t nReserved52() { return 0; }
    virtual int32_t nReserved53() { return 0; }
    virtual Flag bIsNullable() const = 0;      // 54
    virtual IItemLink* pGetLink1() const = 0;  // 55: converts a Linked1 item; borrowed, may be null
    virtual IItemLink* pGetLink2() const = 0;  // 56: the same for Linked2
    // 57: answers 0 and leaves both outputs alone when the item has no such text.
    virtual Flag bGetSupplementaryText(uintptr_t ignored, CRefString* text, int32_t* word) const = 0;
    virtual Flag bHasExpression() const = 0;               // 58: a computed column
    virtual const char16_t* pszGetExpression() const = 0;  // 59: its SQL expression
    virtual Flag bIsStoredExpression() const = 0;          // 60: whose result the table stores
    virtual int32_t nReserved61() { return 0; }
    virtual void* pDestroy(uint32_t flags) = 0;  // 62: the deleting position; use Release instead
    virtual int32_t nGetValueIndex(int32_t element) const = 0;  // 63: among the values of a record
    virtual void SetIntegerDigits(int32_t digits) = 0;          // 64
    virtual void SetScale(int32_t decimals) = 0;                // 65
    // 66: the same item for a table that the module described and that holds its components, with a
    // reference; else null. The options are CloneOption bits. A host need not write it.
    virtual IItemDescription* pCloneItem(const ITableDescription* /*target*/, uint32_t /*options*/,
                                         IErrorContext*) const {
        return nullptr;
    }

protected:
    ~IItemDescription() = default;
};

// The component at an index from 0, as an owner.
inline Ref<IItemDescription> ComponentAt(const IItemDescription& key, int32_t index) {
    return Ref<IItemDescription>::Adopt(key.pGetSubItem(index + 1));
}

}  // namespace ov
