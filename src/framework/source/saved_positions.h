// The positions that the host saves in one record source, restores and compares.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/text/wide_string.h"
#include "framework/ports/saved_position.h"
#include "framework/source/source_part.h"
#include "ov/record_options.h"

namespace ov {

class CSourceCursors;
class CSourceStructure;
class CStoredRecord;

// Each position holds its cursor's place and, after an add, the record that was current. Part of its source.
class CSavedPositions : public CSourcePart {
public:
    CSavedPositions(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors,
                    CStoredRecord& stored)
        : CSourcePart(context), m_structure(structure), m_cursors(cursors), m_stored(stored) {}

    bool bSavePosition(int32_t& id, TextView keyName);
    bool bRestorePosition(int32_t id, CWideString& keyName, bool keep, RestoreOptions options);
    void FreePosition(int32_t id) { m_positions.erase(id); }
    bool bComparePositions(int32_t firstId, int32_t secondId, bool& same);
    // Every record of the old shape goes with them.
    void Clear() { m_positions.clear(); }

private:
    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CStoredRecord& m_stored;
    bool bHoldSameRecord(const ISavedPosition& first, const ISavedPosition& second) const;

    std::map<int32_t, Ref<ISavedPosition>> m_positions;
};

}  // namespace ov
