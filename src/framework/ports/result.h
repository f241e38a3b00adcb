// What the framework needs of an executed statement: the description of its columns. Its caller keeps it,
// and it holds its connection. Every operation runs under the module lock.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/item_type.h"

namespace ov {

class CErrorContext;

struct CResultColumn {
    CWideString name;
    int64_t definedSize = 0;  // as the provider gives it
    int32_t size = 0;         // of the item, in bytes
    int32_t integerDigits = 0;
    int32_t scale = 0;
    int32_t nativeType = 0;
    CWideString nativeTypeName;
    ItemType itemType = ItemType::None;
    KeyFlags keyFlags;
    CWideString baseTable;
    CWideString baseColumn;
};

class IResult : public CRefObject {
public:
    // 0 for a statement that gave no rowset.
    virtual int32_t nGetColumnCount() const = 0;
    // From 0; the provider may be asked for the description only now. Lent until the statement runs again
    // or is closed; null, with the error recorded, for no such column or a failed description.
    virtual const CResultColumn* pGetColumn(int32_t index, CErrorContext* errors) = 0;
};

}  // namespace ov
