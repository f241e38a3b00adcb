#pragma once

#include "oledb/adox/adox_catalog.h"

namespace ov {

// What tables and views have in common. It keeps its catalog alive, and is used under the module lock. A
// provider's failure comes out as the module error that the guard of each call makes of it, thrown.
class CAdoxSchemaObject : public CRefObject {
public:
    // Asks the provider until it gives one. Valid until a new table is named.
    const CWideString& pszGetName();
    // The provider's own word, such as "TABLE" or "VIEW"; a table asks at each call.
    virtual CWideString GetType() = 0;
    CWideString GetOwner() { return m_catalog->GetObjectOwner(m_kind, pszGetName()); }

    bool bIsTable() { return GetType().bEqualsNoCase(u"TABLE"); }
    bool bIsSystemTable() { return GetType().bEqualsNoCase(u"SYSTEM TABLE"); }

    CAdoConnection* pGetConnection() const { return m_catalog->pGetConnection(); }

protected:
    CAdoxSchemaObject(CAdoxCatalog& catalog, adox::ObjectType kind) : m_catalog(&catalog), m_kind(kind) {}

    // The provider's name for it, which may be empty; asked at each call.
    virtual CWideString ReadName() = 0;
    void SetName(TextView name) { m_name = name; }
    CAdoxCatalog& Catalog() const { return *m_catalog; }

private:
    const Ref<CAdoxCatalog> m_catalog;
    const adox::ObjectType m_kind;
    CWideString m_name;
};

inline const CWideString& CAdoxSchemaObject::pszGetName() {
    if (m_name.bIsEmpty())
        m_name = ReadName();
    return m_name;
}

}  // namespace ov
