#pragma once

#include "platform/automation.h"
#include "sql/cursor/saved_position.h"

namespace ov {

class COleDbSavedPosition final : public CSavedPosition {
public:
    // It means something only to the recordset that gave it.
    const com::Variant& GetBookmark() const { return m_bookmark; }
    void SetBookmark(com::Variant bookmark) { m_bookmark = std::move(bookmark); }

private:
    com::Variant m_bookmark;
};

}  // namespace ov
