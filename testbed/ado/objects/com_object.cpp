#include "testbed/ado/objects/com_object.h"

#include "testbed/ado/ado_classes.h"

namespace ov::testbed {
namespace provider {
namespace {

// Atomic, so objects may come and go on several threads.
std::atomic<size_t> liveObjects = 0;

// Sets the pointer to null when the id is unknown. On success the added reference belongs to the
// caller.
HResult nQuery(com::IUnknown& self, const Guid& ownId, const Guid& id, void** object) {
    *object = id == ownId || id == com::IUnknown::kIid ? &self : nullptr;
    if (!*object)
        return com::kNoInterface;
    self.AddRef();
    return com::kOk;
}

// Starts with no references, so it has to be put into a Ref at once. It is no CLiveObject: error
// information that a thread still holds does not count as a live object.
class CErrorInfo final : public com::IErrorInfo {
public:
    CErrorInfo(const Guid& interfaceId, std::string source, std::string description)
        : m_interfaceId(interfaceId), m_source(std::move(source)), m_description(std::move(description)) {}

    HResult OV_STDCALL QueryInterface(const Guid& id, void** object) override {
        return nQuery(*this, kIid, id, object);
    }
    uint32_t OV_STDCALL AddRef() override { return ++m_references; }
    uint32_t OV_STDCALL Release() override {
        // The count is kept in a local because the member is gone after the delete.
        const uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HResult OV_STDCALL GetGUID(Guid* interfaceId) override { return nGive(interfaceId, m_interfaceId); }
    // Each call makes a new string, which the caller must free.
    HResult OV_STDCALL GetSource(BSTR* source) override { return nGive(source, NewBstr(m_source)); }
    HResult OV_STDCALL GetDescription(BSTR* description) override {
        return nGive(description, NewBstr(m_description));
    }
    HResult OV_STDCALL GetHelpFile(BSTR* path) override { return nGive(path, BSTR{}); }
    HResult OV_STDCALL GetHelpContext(uint32_t* context) override { return nGive(context, uint32_t{0}); }

private:
    template <class Value>
    static HResult nGive(Value* out, const Value& value) {
        *out = value;
        return com::kOk;
    }

    std::atomic<uint32_t> m_references = 0;
    const Guid m_interfaceId;
    const std::string m_source;
    const std::string m_description;
};

// Exists once as a static object, so the references are not counted and Release never deletes it.
class CErrorInfoSupport final : public com::ISupportErrorInfo {
public:
    HResult OV_STDCALL QueryInterface(const Guid& id, void** object) override {
        return nQuery(*this, kIid, id, object);
    }
    uint32_t OV_STDCALL AddRef() override { return 1; }
    uint32_t OV_STDCALL Release() override { return 1; }
    HResult OV_STDCALL InterfaceSupportsErrorInfo(const Guid&) override { return com::kOk; }
};

}  // namespace

CLiveObject::CLiveObject() {
    ++liveObjects;
}

CLiveObject::~CLiveObject() {
    --liveObjects;
}

HResult nReport(const Failure& failure, const Guid& interfaceId, ErrorList* errors) {
    if (errors) {
        errors->result = failure.result;
        // Replaces the entries of the failure before. A refusal by ADO itself carries none, so it
        // empties the list, and its source is "ADODB".
        errors->entries = failure.errors;
    }
    const std::string source = errors && !failure.errors.empty() ? errors->source : "ADODB";
    // The thread takes its own reference, so the temporary one may end with this statement.
    com::SetErrorInfo(MakeRef<CErrorInfo>(interfaceId, source, failure.what()).Get());
    return failure.result;
}

com::ISupportErrorInfo& ErrorInfoSupport() {
    static CErrorInfoSupport support;
    return support;
}

}  // namespace provider

size_t nLiveAdoObjects() {
    return provider::liveObjects;
}

}  // namespace ov::testbed
