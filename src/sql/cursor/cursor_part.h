// What every part of a SQL cursor has: the context of its cursor, which it reports through.
#pragma once

#include "sql/cursor/cursor_context.h"

namespace ov {

// A part lives and dies with its cursor, and is neither copied nor moved.
class CCursorPart {
public:
    explicit CCursorPart(CCursorContext& context) : m_context(context) {}
    CCursorPart(const CCursorPart&) = delete;
    CCursorPart& operator=(const CCursorPart&) = delete;

protected:
    using Site = CCursorContext::Site;

    ~CCursorPart() = default;

    ICursorOwner& Owner() const { return m_context.Owner(); }

    CCursorContext& m_context;
};

}  // namespace ov
