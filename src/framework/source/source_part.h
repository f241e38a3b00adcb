// What every part of a record source has: a reference back to its source, which it reports in the name of.
#pragma once

#include "foundation/errors/site.h"

namespace ov {

class CRecordSource;

// A part lives and dies with its source, and is neither copied nor moved.
class CSourcePart {
public:
    explicit CSourcePart(CRecordSource& source) : m_source(source) {}
    CSourcePart(const CSourcePart&) = delete;
    CSourcePart& operator=(const CSourcePart&) = delete;

protected:
    using Site = SiteIn<SourceFile::RecordSource>;

    ~CSourcePart() = default;

    CRecordSource& m_source;
};

}  // namespace ov
