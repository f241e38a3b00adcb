#include "platform/com.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace ov::com {
namespace {

struct Registration {
    uint32_t cookie;
    Guid classId;
    Ref<IClassFactory> factory;
};

struct ClassTable {
    std::mutex lock;
    std::vector<Registration> registrations;
    uint32_t lastCookie = 0;
};

// Never destroyed: a host may revoke its classes from a static destructor.
ClassTable& Classes() {
    static ClassTable& table = *new ClassTable;
    return table;
}

Ref<IClassFactory> FindFactory(const Guid& classId) {
    ClassTable& table = Classes();
    const std::lock_guard guard(table.lock);
    const auto found = std::find_if(table.registrations.rbegin(), table.registrations.rend(),
                                    [&](const Registration& entry) { return entry.classId == classId; });
    return found == table.registrations.rend() ? nullptr : found->factory;
}

thread_local Ref<IErrorInfo> threadErrorInfo;

}  // namespace

// There are no apartments here: any thread may call any object.
HResult CoInitialize() {
    thread_local bool initialised = false;
    return std::exchange(initialised, true) ? kFalse : kOk;
}

HResult CoCreateInstance(const Guid& classId, ClassContext, const Guid& interfaceId, void** object) {
    *object = nullptr;
    const Ref<IClassFactory> factory = FindFactory(classId);
    return factory ? factory->CreateInstance(nullptr, interfaceId, object) : kClassNotRegistered;
}

// Only embedded documents have anything to start.
HResult OleRun(IUnknown* object) {
    return object ? kOk : kInvalidArgument;
}

Ref<IErrorInfo> TakeErrorInfo() {
    return std::move(threadErrorInfo);
}

void SetErrorInfo(IErrorInfo* info) {
    threadErrorInfo = Ref<IErrorInfo>(info);
}

HResult CoRegisterClassObject(const Guid& classId, IClassFactory& factory, uint32_t& cookie) {
    ClassTable& table = Classes();
    const std::lock_guard guard(table.lock);
    cookie = ++table.lastCookie;
    table.registrations.push_back({cookie, classId, Ref<IClassFactory>(&factory)});
    return kOk;
}

HResult CoRevokeClassObject(uint32_t cookie) {
    ClassTable& table = Classes();
    const std::lock_guard guard(table.lock);
    const auto revoked = [&](const Registration& entry) { return entry.cookie == cookie; };
    return std::erase_if(table.registrations, revoked) != 0 ? kOk : kInvalidArgument;
}

}  // namespace ov::com
