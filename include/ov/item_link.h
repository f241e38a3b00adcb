// The host's converter between the values of a linked item and the bytes that a record stores for it.
#pragma once

#include "ov/abi.h"

namespace ov {

class CTypedValue;
class IError;

class IItemLink {
public:
    virtual void AddRef() = 0;      // 0
    virtual int32_t Release() = 0;  // 1
    // 2: fills all `size` bytes: 4 for the first link, the element size for the second.
    virtual Flag bValueToBytes(const CTypedValue& value, void* bytes, int32_t size) = 0;
    // 3: a refusal says why in `error`.
    virtual Flag bBytesToValue(const void* bytes, int32_t size, CTypedValue& value, IError& error) = 0;

protected:
    ~IItemLink() = default;
};

}  // namespace ov
