/*
 * Supplies the name and type that the base class asks for in the case of a view: the name is a
 * guarded read, and the type is a fixed word that needs no provider.
 */
#pragma once

#include "oledb/adox/adox_schema_object.h"

namespace ov {

class CAdoxView final : public CAdoxSchemaObject {
public:
    CAdoxView(CAdoxCatalog& catalog, Ref<adox::View> view)
        : CAdoxSchemaObject(catalog, adox::ObjectType::View), m_view(std::move(view)) {}

    CWideString GetType() override { return u"VIEW"; }

private:
    CWideString ReadName() override {
        const AdoSite where{pGetConnection(), {SourceFile::AdoxView, 1}};
        return Guard(
            where, [&] { return Get(m_view, &adox::View::get_Name); }, ErrorId::PropertyAccessFailed);
    }

    const Ref<adox::View> m_view;
};

}  // namespace ov
