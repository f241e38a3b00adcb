// A value that stands at a place in a statement's text, to be sent as a literal or a parameter. The statement
// holds it; every operation runs under the module lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/ref_object.h"
#include "ov/flags.h"

namespace ov {

class CDataItem;
class CItemValueBuffer;
class IItemDescription;

enum class ValueRefFlag : uint32_t {
    FileName = 0x1,     // the value names a file, whose content is still to take its place
    FileAsText = 0x10,  // that content is 8-bit text, not binary
    Named = 0x10000,    // a parameter of a query, which the host may supply by name
    CursorParameter = 0x20000,
    LikePattern = 0x40000,
    Lifted = 0x80000,  // a literal taken out of the user's text
};
using ValueRefFlags = Flags<ValueRefFlag>;

class IValueRef : public CRefObject {
public:
    // In characters, from the start of the statement's source text; fixed when it is made.
    virtual size_t nGetPosition() const = 0;
    // The item that the value is compared with or stored in; it gives the literal its type. Held, with its
    // description, until another is set; null lets go of both.
    virtual void SetItem(CDataItem* item) = 0;
    // Lent until another is set.
    virtual CDataItem* pGetItem() const = 0;
    // The item's, or one that stands in for an item that the statement does not read; lent, null for neither.
    virtual IItemDescription* pGetDescription() const = 0;
    // FileName goes once the file's content has taken the name's place.
    virtual ValueRefFlags GetFlags() const = 0;
    // Of a LIKE pattern: a backslash unless another was set.
    virtual char16_t nGetEscapeCharacter() const = 0;
    // Held for the reference's life, and shared with its copies at other places: a change shows in all.
    virtual CItemValueBuffer& GetBuffer() const = 0;
    // The same place, flags, escape and value; an item on both or on neither; no description, or one name.
    virtual bool bEquals(const IValueRef& other) const = 0;
};

}  // namespace ov
