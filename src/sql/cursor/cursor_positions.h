// The record that a cursor stands on: keeping it apart from the result, saving it, and following writes.
#pragma once

#include "framework/ports/cursor_position.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CCursorCaches;
class CCursorPlace;
class CCursorReader;
class CCursorSearch;
class CSavedPosition;
class ICursorBackend;

// Part of its cursor: the face of its place, which goes back to a saved position through the reader.
class CCursorPositions final : public ICursorPosition, public CCursorPart {
public:
    CCursorPositions(CCursorContext& context, ICursorBackend& backend, CCursorPlace& place,
                     CCursorSearch& search, CCursorCaches& caches, CCursorReader& reader)
        : CCursorPart(context),
          m_backend(backend),
          m_place(place),
          m_search(search),
          m_caches(caches),
          m_reader(reader) {}

    bool bHasRecord() const override;
    bool bStandsOn(const CRecord& record) const override;
    CursorRow GetCursorRow() override;
    void SetCursorRow(CursorRow row) override;
    void PinCurrentRow() override;
    bool bIsPinned() const override;
    void SetRepeatCount(int count) override;
    void ResetCurrentRecord() override;
    Ref<ISavedPosition> pSavePosition() override;
    void OnRecordChanged(const RecordChange& change, CErrorContext* errors) override;

    // Where a position that this part saved goes back to its cursor.
    bool bRestorePosition(const CSavedPosition& saved, RestoreOptions options, CErrorContext* errors);

private:
    bool bGoToSavedPosition(const CSavedPosition& position, CErrorContext* errors);
    bool bKeyWasModified(CErrorContext* errors) const;
    bool bIsOnChangedRecord(const RecordChange& change) const;

    ICursorBackend& m_backend;
    CCursorPlace& m_place;
    CCursorSearch& m_search;
    CCursorCaches& m_caches;
    CCursorReader& m_reader;
};

}  // namespace ov
