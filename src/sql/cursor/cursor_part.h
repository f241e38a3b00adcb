// What every part of a SQL cursor has: a reference back to its cursor, through which it reaches the cursor's
// record source.
#pragma once

#include "foundation/errors/site.h"

namespace ov {

class ICursorOwner;
class CSqlDataSource;

// A part lives and dies with its cursor, is neither copied nor moved, and reports in the cursor's name.
class CCursorPart {
public:
    explicit CCursorPart(CSqlDataSource& cursor) : m_cursor(cursor) {}
    CCursorPart(const CCursorPart&) = delete;
    CCursorPart& operator=(const CCursorPart&) = delete;

protected:
    using Site = SiteIn<SourceFile::SqlDataSource>;

    ~CCursorPart() = default;

    // The cursor's record source; defined with the cursor, in sql_data_source.h.
    ICursorOwner& Owner() const;

    CSqlDataSource& m_cursor;
};

}  // namespace ov
