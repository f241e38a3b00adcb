// What every stand-in has: its count, and the one way in which a member is served.
#pragma once

#include <atomic>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ado.h"
#include "testbed/ado/failure.h"
#include "testbed/ado/odbc.h"
#include "testbed/ado/utf8.h"
#include "testbed/ado/watchers.h"

namespace ov::testbed::provider {

using com::BSTR;
using com::Guid;
using com::HResult;
using com::VARIANT;
using com::VARIANT_BOOL;

// The content of a connection's Errors collection, shared by all that was made from the connection.
struct ErrorList {
    HResult result = com::kOk;
    std::string source;
    std::vector<ProviderError> entries;
};
using ErrorListPointer = std::shared_ptr<ErrorList>;

// Counts itself among the live objects.
class CLiveObject {
public:
    CLiveObject();
    CLiveObject(const CLiveObject&) = delete;
    CLiveObject& operator=(const CLiveObject&) = delete;
    virtual ~CLiveObject();
};

// No system object answers to this id, so it tells a stand-in from any other object.
inline constexpr Guid kStandInId{
    0x6F767462, 0x6564, 0x4144, {0x8F, 0x53, 0x74, 0x61, 0x6E, 0x64, 0x49, 0x6E}};

// Refills the list, if there is one, and the thread's error information.
HResult nReport(const Failure& failure, const Guid& interfaceId, ErrorList* errors);
// Answers for any object that its failures come with error information.
com::ISupportErrorInfo& ErrorInfoSupport();

template <class Interface>
class ComObject : public Interface, public CLiveObject {
public:
    HResult OV_STDCALL QueryInterface(const Guid& id, void** object) override {
        *object = nullptr;
        if (id == com::ISupportErrorInfo::kIid) {
            *object = &ErrorInfoSupport();
            return com::kOk;
        }
        const bool dispatches = std::is_base_of_v<com::IDispatch, Interface> && id == com::IDispatch::kIid;
        if (id != Interface::kIid && id != com::IUnknown::kIid && id != kStandInId && !dispatches)
            return com::kNoInterface;
        *object = static_cast<Interface*>(this);
        AddRef();
        return com::kOk;
    }

    uint32_t OV_STDCALL AddRef() override { return ++m_references; }

    uint32_t OV_STDCALL Release() override {
        const uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    const ErrorListPointer& GetErrorList() const { return m_errors; }

protected:
    explicit ComObject(ErrorListPointer errors = nullptr) : m_errors(std::move(errors)) {}

    // Tells the watchers of the call, does its work, and turns a Failure into the result.
    template <class Work>
    HResult Serve(const CallView& call, Work work) {
        try {
            CWatchers::NoteCall(call);
            work();
            return com::kOk;
        } catch (const Failure& failure) {
            return nReport(failure, Interface::kIid, m_errors.get());
        } catch (const OdbcError& error) {
            return nReport(Failure(com::kFail, {error.diagnostic}), Interface::kIid, m_errors.get());
        }
    }

    ErrorListPointer m_errors;

private:
    std::atomic<uint32_t> m_references = 0;
};

// Null unless the object is a stand-in of that class.
template <class Class>
Class* pStandIn(com::IUnknown* object) {
    Ref<com::IUnknown> standIn;
    if (!object || com::bFailed(object->QueryInterface(kStandInId, reinterpret_cast<void**>(standIn.Out()))))
        return nullptr;
    return dynamic_cast<Class*>(standIn.Get());
}

template <class Class>
Class* pStandIn(const VARIANT& value) {
    const bool holdsObject = value.vt == com::VarType::Dispatch || value.vt == com::VarType::Unknown;
    return pStandIn<Class>(holdsObject ? value.punkVal : nullptr);
}

// For handing a new object to the caller.
template <class Class, class... Arguments>
Class* pNewObject(Arguments&&... arguments) {
    return MakeRef<Class>(std::forward<Arguments>(arguments)...).Detach();
}

inline BSTR NewBstr(std::string_view utf8) {
    return com::Bstr(FromUtf8(utf8)).Detach();
}

inline std::string TextOf(BSTR text) {
    return ToUtf8(com::ViewOfBstr(text));
}

// Empty unless the value is a text.
inline std::string TextOf(const VARIANT& value) {
    return TextOf(value.vt == com::VarType::Bstr ? value.bstrVal : nullptr);
}

inline VARIANT_BOOL VariantBool(bool value) {
    return value ? com::kVariantTrue : com::kVariantFalse;
}

template <class Enumeration>
constexpr int32_t Number(Enumeration value) {
    return static_cast<int32_t>(value);
}

// For the optional arguments that the stand-ins do not serve. An empty VARIANT counts as left out.
inline void RequireOmitted(const VARIANT& argument) {
    const bool omitted = argument.vt == com::VarType::Empty ||
                         (argument.vt == com::VarType::Error && argument.scode == com::kParamNotFound);
    if (!omitted)
        throw Failure(com::kNotImplemented, "This optional argument must be left out.");
}

}  // namespace ov::testbed::provider
