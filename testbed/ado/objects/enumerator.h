// The root enumerator of OLE DB, which lists the installed providers.
#pragma once

#include "platform/oledb.h"
#include "testbed/ado/objects/com_object.h"

namespace ov::testbed::provider {

class CEnumerator : public ComObject<oledb::ISourcesRowset> {
public:
    CEnumerator() = default;

    HResult OV_STDCALL GetSourcesRowset(com::IUnknown* outer, const Guid& interfaceId,
                                        uint32_t propertySetCount, void* propertySets,
                                        com::IUnknown** rowset) override;
};

}  // namespace ov::testbed::provider
