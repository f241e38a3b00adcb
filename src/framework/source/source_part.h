// What every part of a record source has: the context of its source, which it reports through.
#pragma once

#include "framework/source/source_context.h"

namespace ov {

// A part lives and dies with its source, and is neither copied nor moved.
class CSourcePart {
public:
    explicit CSourcePart(CSourceContext& context) : m_context(context) {}
    CSourcePart(const CSourcePart&) = delete;
    CSourcePart& operator=(const CSourcePart&) = delete;

protected:
    using Site = CSourceContext::Site;

    ~CSourcePart() = default;

    CSourceContext& m_context;
};

}  // namespace ov
