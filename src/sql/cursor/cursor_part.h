// What every part of a SQL cursor has: a reference back to its cursor, and to the cursor's record source.
#pragma once

#include "foundation/errors/site.h"

namespace ov {

class CRecordSource;
class CSqlDataSource;

// A part lives and dies with its cursor, is neither copied nor moved, and reports in the cursor's name.
class CCursorPart {
public:
    explicit CCursorPart(CSqlDataSource& cursor);
    CCursorPart(const CCursorPart&) = delete;
    CCursorPart& operator=(const CCursorPart&) = delete;

protected:
    using Site = SiteIn<SourceFile::SqlDataSource>;

    ~CCursorPart() = default;

    CSqlDataSource& m_cursor;
    CRecordSource& m_source;  // the cursor's
};

}  // namespace ov
