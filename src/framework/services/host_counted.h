// The positions through which the host counts its references to an object of the module, written once for
// every object that it counts: the item and table descriptions, the error contexts, the driver, the file
// interfaces and the SQL functions. The record image writes its own deleting position, as its lock is one
// that does not count as an entry (ModuleLock::Uncounted).
//
//     class CDriver : public CHostCounted<CDriver, IDriver>, public CRefObject, public IDriverPort
//
// Each position takes the module lock, as a count may reach 0 on any thread and what goes then can reach the
// driver's caches, and ends at the host's edge whatever is thrown below it. These bases add no position and
// no field: each overrides one that the interface declares, in its place, so every table keeps its order and
// its arguments. They only sit between the interface and the object.
//
// The object derives from CRefObject, itself or through its interface. It may hide any of these with a public
// member of the same name:
//
//     CErrorContext* pErrorsAtEdge() const;   where a failure is recorded; null for the driver's context
//     int32_t nGiveBackHostReference();       Release, under the lock: gives back one host reference
//     void* pEndForHost(uint32_t flags);      the deleting position, under the lock: gives back every host
//                                             reference, and the object goes once the module is done with it
#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"

namespace ov {

class CErrorContext;

namespace host_counting {

// What the positions do unless the object says otherwise, and the frame that each of them runs in.
template <class Object, class Interface>
class Defaults : public Interface {
public:
    CErrorContext* pErrorsAtEdge() const { return nullptr; }
    int32_t nGiveBackHostReference() { return Self().nReleaseForHost(); }
    void* pEndForHost(uint32_t /*flags*/) {
        Self().DropHostReferences();
        return nullptr;
    }

protected:
    ~Defaults() = default;  // NOLINT(modernize-use-override): virtual if the interface's is

    // Runs a position's step on the object under the module lock. Whatever it throws is recorded where the
    // object says, and the answer is then the position's failure value.
    template <class Step>
    std::invoke_result_t<Step, Object&> AtEdge(Step step) noexcept try {
        const ModuleLock lock;
        return step(Self());
    } catch (...) {
        return static_cast<std::invoke_result_t<Step, Object&>>(FailAtEdge(Self().pErrorsAtEdge()));
    }

private:
    Object& Self() { return static_cast<Object&>(*this); }
};

template <class Object, class Base>
class AddRefAndRelease : public Base {
public:
    void AddRef() final {
        this->AtEdge([](Object& self) { self.RetainForHost(); });
    }
    int32_t Release() final {
        return this->AtEdge([](Object& self) { return self.nGiveBackHostReference(); });
    }

protected:
    ~AddRefAndRelease() = default;  // NOLINT(modernize-use-override): virtual if the interface's is
};

// `void* pDestroy(uint32_t flags)`.
template <class Object, class Base>
class DeletingPosition : public Base {
public:
    void* pDestroy(uint32_t flags) final {
        return this->AtEdge([flags](Object& self) { return self.pEndForHost(flags); });
    }

protected:
    ~DeletingPosition() = default;  // NOLINT(modernize-use-override): virtual if the interface's is
};

// `void Destroy()`, which has no flags and no answer: the object may still be held by the module.
template <class Object, class Base>
class GiveBackAllPosition : public Base {
public:
    void Destroy() final {
        this->AtEdge([](Object& self) { self.DropHostReferences(); });
    }

protected:
    ~GiveBackAllPosition() = default;  // NOLINT(modernize-use-override): virtual if the interface's is
};

}  // namespace host_counting

// AddRef, Release and the deleting position.
template <class Object, class Interface>
using CHostCounted = host_counting::AddRefAndRelease<
    Object, host_counting::DeletingPosition<Object, host_counting::Defaults<Object, Interface>>>;

// The deleting position alone, for an object that the host only borrows.
template <class Object, class Interface>
using CHostDeleted = host_counting::DeletingPosition<Object, host_counting::Defaults<Object, Interface>>;

// AddRef, Release and a position that gives back every reference of the host.
template <class Object, class Interface>
using CHostCountedGivingBackAll = host_counting::AddRefAndRelease<
    Object, host_counting::GiveBackAllPosition<Object, host_counting::Defaults<Object, Interface>>>;

}  // namespace ov
