/*
 * Manages the lifetime of objects behind a stored pointer, in two ways. CNumericValue has a
 * numeric object of its own and copies contents, so two values do not come to share one through a
 * copy. CObjectValue shares the object and holds one counted reference. In both, pDestroy gives up
 * the object and empties the storage but does not free the value itself, so a second call finds
 * nothing to release.
 */
#pragma once

// The value classes whose storage points to an object. Only CTypedValue names them.

#include <atomic>

#include "foundation/values/host_entry_points.h"
#include "foundation/values/typed_value.h"
#include "platform/com_types.h"

namespace ov {

// The object is missing only when the host has no numeric service or is out of memory.
class CNumericValue final : public CValueObject {
public:
    explicit CNumericValue(ValueType type) : CValueObject(type) {
        if (gstHostValues.numerics)
            Store(gstHostValues.numerics->pNewNumeric(0));
    }
    // Without an object, for a caller who has one to store.
    CNumericValue() : CValueObject(ValueType::Numeric) {}

    void* pDestroy(uint32_t) override {
        if (pNumeric())
            gstHostValues.numerics->FreeNumeric(pNumeric());
        Store<void*>(nullptr);
        return this;
    }
    void CopyTo(CTypedValue& target) const override {
        // Hands over the object and not an image, since SetFromPointer assigns from one numeric to
        // another. If this value has no object, the target's number is not assigned.
        PrepareCopy(target, eGetType()).SetFromPointer(pNumeric());
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, sizeof(void*)); }
    ResultCode nGetDataSize(int32_t& size) const override { return nAnswer(size, kNumericImageSize); }
    Flag bIsNonNegative() const override { return !pNumeric() || !pNumeric()->bIsNegative(); }

    ResultCode nGetData(const void*& data) const override {
        // The digits live in the host's object, so there is no address to give out; callers fetch
        // an image through nCopyData, into a buffer of kNumericImageSize bytes.
        data = nullptr;
        return ResultCode::Incompatible;
    }
    ResultCode nCopyData(void* image) const override {
        if (!pNumeric())
            return ResultCode::NotAvailable;
        pNumeric()->WriteImage(image);
        return ResultCode::Ok;
    }
    ResultCode nCopyDataNoTerminator(void* image) const override { return nCopyData(image); }

    void SetData(const void* data, int32_t size) override {
        // ReadImage gets a full-sized image even when the data is shorter; the missing bytes are
        // zeros, and surplus data is cut off.
        char image[kNumericImageSize] = {};
        ViewOf<char>(data, size).copy(image, sizeof image);
        if (pNumeric())
            pNumeric()->ReadImage(image);
    }
    void SetFromPointer(const void* other) override {
        if (pNumeric() && other)
            pNumeric()->Assign(static_cast<const IHostNumeric*>(other));
    }

private:
    IHostNumeric* pNumeric() const { return Load<IHostNumeric*>(); }
};

// One reference to an object. Only copies of counted objects keep the flags.
template <class Object>
class CObjectValue final : public CValueObject {
    // Selects how a reference is added and whether a copy keeps its flags.
    static constexpr bool kIsCounted = std::is_same_v<Object, ICountedObject>;

public:
    using CValueObject::CValueObject;

    void* pDestroy(uint32_t) override {
        SetFromPointer(nullptr);
        return this;
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, sizeof(void*)); }

    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetFromPointer(Load<void*>());
        if (!kIsCounted)
            target.ClearFlags();
    }

    void SetFromPointer(const void* source) override {
        void* const old = Load<void*>();
        // The new reference is taken before the old one is released. Setting the same object again
        // with a count of 1 goes to 2 and back to 1; the other order would reach 0 and could
        // destroy it.
        Store(source);
        if (source)
            AddReference(*static_cast<Object*>(const_cast<void*>(source)));
        if (old)
            static_cast<Object*>(old)->Release();
    }

private:
    static void AddReference(Object& object) {
        // A counted object exposes its counter, which is raised atomically because other threads
        // may hold references too. Other objects count through their own AddRef. The stored
        // pointer must be exactly an Object pointer, as the way through void* adjusts nothing.
        if constexpr (kIsCounted)
            ++std::atomic_ref(object.referenceCount);
        else
            object.AddRef();
    }
};

using CCountedObjectValue = CObjectValue<ICountedObject>;
using CComObjectValue = CObjectValue<com::IUnknown>;
using CHostObjectValue = CObjectValue<IHostObject>;

}  // namespace ov
