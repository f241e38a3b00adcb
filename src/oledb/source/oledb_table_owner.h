#pragma once

#include "oledb/source/source_rows.h"
#include "sql/cursor/table_owner.h"

namespace ov {

// Also keeps the recordset that the rows came from, whose row numbers are those of the loaded cache: every
// cursor that reads the cache writes through it.
class COleDbTableOwner final : public CTableOwner {
public:
    // What the owning cursor shared when it became the owner; nothing for a cursor of another kind.
    void ShareRows(SourceRows& rows) const override { rows = m_rows; }

private:
    void SetOwner(ICursor& cursor) override;

    SourceRows m_rows;
};

}  // namespace ov
