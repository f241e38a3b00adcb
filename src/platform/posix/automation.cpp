// Texts, arrays and variants: who owns what.

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/automation_api.h"

namespace ov::com {
namespace {

// The features of an array whose elements own something.
constexpr uint16_t kHoldsTexts = 0x100;
constexpr uint16_t kHoldsVariants = 0x800;

// 0 for the types of which there are no arrays here.
uint32_t nElementSize(VarType type) {
    using enum VarType;
    switch (type) {
        case I1:
        case UI1: return 1;
        case I2:
        case UI2:
        case Bool: return 2;
        case I4:
        case UI4:
        case Int:
        case UInt:
        case R4:
        case Error: return 4;
        case I8:
        case UI8:
        case R8:
        case Cy:
        case Date: return 8;
        case Decimal: return sizeof(DECIMAL);
        case Bstr: return sizeof(BSTR);
        case Variant: return sizeof(VARIANT);
        default: return 0;
    }
}

bool bHas(VarType type, VarType bit) {
    return (static_cast<uint16_t>(type) & static_cast<uint16_t>(bit)) != 0;
}

bool bOwnsArray(VarType type) {
    return bHas(type, VarType::Array) && !bHas(type, VarType::ByRef);
}

bool bOwnsObject(VarType type) {
    return type == VarType::Dispatch || type == VarType::Unknown;
}

bool bIsValid(VarType type) {
    constexpr uint16_t kModifiers =
        static_cast<uint16_t>(VarType::Array) | static_cast<uint16_t>(VarType::ByRef);
    const auto plain = static_cast<VarType>(static_cast<uint16_t>(type) & ~kModifiers);
    return type <= VarType::Null || bOwnsObject(plain) || nElementSize(plain) != 0;
}

template <class Element>
std::span<Element> ElementsOf(const SAFEARRAY& array) {
    return {static_cast<Element*>(array.data), array.bounds[0].count};
}

void ReleaseElements(const SAFEARRAY& array, uint32_t first) {
    if (array.features & kHoldsTexts) {
        for (BSTR text : ElementsOf<BSTR>(array).subspan(first))
            SysFreeString(text);
    } else if (array.features & kHoldsVariants) {
        for (VARIANT& variant : ElementsOf<VARIANT>(array).subspan(first))
            VariantClear(&variant);
    }
}

void* pAllocateElements(uint32_t count, uint32_t elementSize) {
    return std::calloc(std::max(count, 1U), elementSize);
}

SAFEARRAY* pMakeArray(uint16_t features, uint32_t elementSize, SAFEARRAYBOUND bound) {
    void* data = pAllocateElements(bound.count, elementSize);
    auto* array = static_cast<SAFEARRAY*>(data ? std::malloc(sizeof(SAFEARRAY)) : nullptr);
    if (array)
        *array = {1, features, elementSize, 0, data, {bound}};
    else
        std::free(data);
    return array;
}

bool bCopyText(BSTR source, BSTR& copy) {
    copy = source ? SysAllocStringLen(source, SysStringLen(source)) : nullptr;
    return copy || !source;
}

bool bCopyElements(const SAFEARRAY& source, SAFEARRAY& copy) {
    const uint32_t count = source.bounds[0].count;
    bool copied = true;
    if (source.features & kHoldsTexts) {
        for (uint32_t i = 0; copied && i < count; ++i)
            copied = bCopyText(ElementsOf<BSTR>(source)[i], ElementsOf<BSTR>(copy)[i]);
    } else if (source.features & kHoldsVariants) {
        for (uint32_t i = 0; copied && i < count; ++i)
            copied = bSucceeded(VariantCopy(&ElementsOf<VARIANT>(copy)[i], &ElementsOf<VARIANT>(source)[i]));
    } else {
        std::memcpy(copy.data, source.data, size_t{count} * source.elementSize);
    }
    return copied;
}

bool bCopyArray(const SAFEARRAY& source, SAFEARRAY*& copy) {
    copy = pMakeArray(source.features, source.elementSize, source.bounds[0]);
    if (copy && bCopyElements(source, *copy))
        return true;
    SafeArrayDestroy(copy);
    return false;
}

uint32_t* pLengthOf(BSTR text) {
    return reinterpret_cast<uint32_t*>(text) - 1;
}

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
    if (length > INT32_MAX - sizeof(uint32_t))
        return nullptr;
    const uint32_t size = length * uint32_t{sizeof(char16_t)};
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + size + sizeof(char16_t)));
    if (!block)
        return nullptr;
    *block = size;
    auto* copy = reinterpret_cast<BSTR>(block + 1);
    if (text)
        std::memcpy(copy, text, size);
    copy[length] = 0;
    return copy;
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(pLengthOf(text));
}

uint32_t SysStringLen(BSTR text) {
    return text ? *pLengthOf(text) / uint32_t{sizeof(char16_t)} : 0;
}

SAFEARRAY* SafeArrayCreateVector(VarType elementType, int32_t lowerBound, uint32_t count) {
    const uint32_t size = nElementSize(elementType);
    const uint16_t features =
        elementType == VarType::Bstr ? kHoldsTexts : (elementType == VarType::Variant ? kHoldsVariants : 0);
    return size == 0 ? nullptr : pMakeArray(features, size, {count, lowerBound});
}

HResult SafeArrayDestroy(SAFEARRAY* array) {
    if (!array)
        return kOk;
    if (array->locks > 0)
        return kArrayIsLocked;
    ReleaseElements(*array, 0);
    std::free(array->data);
    std::free(array);
    return kOk;
}

HResult SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array || !data)
        return kInvalidArgument;
    ++array->locks;
    *data = array->data;
    return kOk;
}

HResult SafeArrayUnaccessData(SAFEARRAY* array) {
    if (!array)
        return kInvalidArgument;
    if (array->locks == 0)
        return kUnexpected;
    --array->locks;
    return kOk;
}

HResult SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound) {
    if (!array || !bound)
        return kInvalidArgument;
    if (array->locks > 0)
        return kArrayIsLocked;
    void* data = pAllocateElements(bound->count, array->elementSize);
    if (!data)
        return kOutOfMemory;
    const uint32_t kept = std::min(bound->count, array->bounds[0].count);
    ReleaseElements(*array, kept);
    std::memcpy(data, array->data, size_t{kept} * array->elementSize);
    std::free(array->data);
    array->data = data;
    array->bounds[0] = *bound;
    return kOk;
}

HResult VariantClear(VARIANT* variant) {
    if (!bIsValid(variant->vt))
        return kBadVarType;
    if (variant->vt == VarType::Bstr) {
        SysFreeString(variant->bstrVal);
    } else if (bOwnsObject(variant->vt) && variant->punkVal) {
        variant->punkVal->Release();
    } else if (bOwnsArray(variant->vt)) {
        if (const HResult result = SafeArrayDestroy(variant->parray); bFailed(result))
            return result;
    }
    variant->vt = VarType::Empty;
    return kOk;
}

HResult VariantCopy(VARIANT* target, const VARIANT* source) {
    if (!bIsValid(source->vt))
        return kBadVarType;
    if (target == source)
        return kOk;
    if (const HResult result = VariantClear(target); bFailed(result))
        return result;

    VARIANT copy = *source;
    if (source->vt == VarType::Bstr && !bCopyText(source->bstrVal, copy.bstrVal))
        return kOutOfMemory;
    if (bOwnsArray(source->vt) && source->parray && !bCopyArray(*source->parray, copy.parray))
        return kOutOfMemory;
    if (bOwnsObject(source->vt) && source->punkVal)
        source->punkVal->AddRef();
    *target = copy;
    return kOk;
}

}  // namespace ov::com
