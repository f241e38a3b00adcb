// The provider's own properties of a field or column. All that are served are truth values.
#pragma once

#include <functional>
#include <string>

#include "testbed/ado/objects/collection.h"

namespace ov::testbed::provider {

class CProperty : public ComObject<ado::Property> {
public:
    // Without a function to store it, the value cannot be changed.
    CProperty(std::string name, bool value, std::function<void(bool)> store = {})
        : m_name(std::move(name)), m_value(value), m_store(std::move(store)) {}

    const std::string& GetName() const { return m_name; }

    HResult OV_STDCALL get_Value(VARIANT* value) override {
        return Serve("Property.get_Value", [&] { *value = com::Variant::FromBool(m_value).Detach(); });
    }

    HResult OV_STDCALL put_Value(VARIANT value) override {
        return Serve("Property.put_Value", [&] {
            com::Variant flag;
            if (!m_store || com::bFailed(com::VariantChangeType(&flag, &value, com::VarType::Bool)))
                throw Failure(ado::ErrorNumber::IllegalOperation, "The property cannot take this value.");
            m_value = flag.boolVal != 0;
            m_store(m_value);
        });
    }

private:
    const std::string m_name;
    bool m_value;
    const std::function<void(bool)> m_store;
};

// The property may be null, for a provider that has none.
inline ado::Properties* pNewProperties(ErrorListPointer errors, const Ref<CProperty>& property = nullptr) {
    using CProperties = Collection<ado::Properties, ado::Property, CProperty>;
    return pNewObject<CProperties>("Properties", std::move(errors),
                                   property ? CProperties::Items{property} : CProperties::Items{});
}

// An ADO object to which the provider adds no property.
template <class Interface>
class PlainObject : public ComObject<Interface> {
public:
    HResult OV_STDCALL get_Properties(ado::Properties** properties) override {
        return this->Serve("Object.get_Properties", [&] { *properties = pNewProperties(this->m_errors); });
    }

protected:
    using ComObject<Interface>::ComObject;
};

}  // namespace ov::testbed::provider
