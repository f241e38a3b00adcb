#include "foundation/ref_object.h"

namespace ov {

void CRefObject::DropLast(int32_t& count) const {
    if (count == 0)
        return;
    count = 0;
    if (m_refCount == 0 && m_hostRefCount == 0)
        delete this;
}

}  // namespace ov
