// Calls on COM objects that throw a ComError where the object is missing or answers a failure.
// They belong inside a Guard ("oledb/ado/guard.h"), which turns that into the module's error.
//     Call(m_recordset, &ado::Recordset::put_MaxRecords, 1);
//     const Ref<ado::Field> field = GetItem(Get(m_recordset, &ado::Recordset::get_Fields), 0);
#pragma once

#include <tuple>
#include <type_traits>

#include "foundation/text/wide_string.h"
#include "platform/com.h"

namespace ov {

struct ComError {
    com::HResult code = com::kOk;
    Ref<com::IErrorInfo> info;  // null when the object gave none
};

// Takes the thread's error information along, when the object says that it describes this interface.
[[noreturn]] void ThrowComError(com::HResult code, com::IUnknown* object, const com::Guid& interfaceId);

// For the system's own functions, which leave no error information.
inline void CheckResult(com::HResult code) {
    if (com::bFailed(code))
        throw ComError{code};
}

template <class Object, class Method, class... Args>
void Call(const Ref<Object>& object, Method method, const Args&... args) {
    const com::HResult code = object ? (object.Get()->*method)(args...) : com::kNullPointer;
    if (com::bFailed(code)) [[unlikely]]
        ThrowComError(code, object.Get(), Object::kIid);
}

// Calls a method whose last parameter receives its result, and answers that result with an owner:
// an interface as a Ref, a BSTR as a CWideString, a VARIANT as a Variant.
template <class Object, class Base, class... Parameters, class... Args>
auto Get(const Ref<Object>& object, com::HResult (OV_STDCALL Base::*method)(Parameters...),
         const Args&... args) {
    using Result = std::remove_pointer_t<std::tuple_element_t<sizeof...(Args), std::tuple<Parameters...>>>;
    if constexpr (std::is_same_v<Result, com::BSTR>) {
        com::Bstr text;
        Call(object, method, args..., text.Out());
        return CWideString(text.View());
    } else if constexpr (std::is_same_v<Result, com::VARIANT>) {
        com::Variant value;
        Call(object, method, args..., value.Out());
        return value;
    } else if constexpr (std::is_pointer_v<Result>) {
        Ref<std::remove_pointer_t<Result>> result;
        Call(object, method, args..., result.Out());
        return result;
    } else {
        Result result{};
        Call(object, method, args..., &result);
        return result;
    }
}

template <class Collection>
int32_t nGetCount(const Ref<Collection>& collection) {
    return Get(collection, &Collection::get_Count);
}

// By position from 0.
template <class Collection>
auto GetItem(const Ref<Collection>& collection, int32_t index) {
    return Get(collection, &Collection::get_Item, com::Variant::FromInt32(index));
}

template <class Collection>
auto GetItem(const Ref<Collection>& collection, TextView name) {
    return Get(collection, &Collection::get_Item, com::Variant::FromText(name));
}

}  // namespace ov
