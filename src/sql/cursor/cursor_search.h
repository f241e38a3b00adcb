// A cursor's search: the value sought, the key range that selects the rows around it, and the filter.
#pragma once

#include "framework/filter/key_range.h"
#include "framework/filter/record_filter.h"
#include "framework/filter/search_value.h"
#include "framework/ports/cursor_search.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CCursorPlace;
class ICursorBackend;

// The one question that a search asks of the rows that its cursor keeps in memory: whether they are read
// through an index of their own, which reads the sought value itself. The cursor answers it from its caches,
// which are made after the search and ask it for the sought value.
class IIndexedRows {
public:
    virtual bool bUsesCacheIndex() const = 0;

protected:
    ~IIndexedRows() = default;
};

// Part of its cursor. Setting a search leaves the cursor on no record.
class CCursorSearch final : public ICursorSearch, public CCursorPart {
public:
    CCursorSearch(CCursorContext& context, const ICursorBackend& backend, CCursorPlace& place,
                  const IIndexedRows& rows)
        : CCursorPart(context), m_backend(backend), m_place(place), m_rows(rows) {}

    bool bSetKeyByName(TextView keyName, const CTypedValue& value, KeyDirection direction, Match match,
                       CErrorContext* errors) override;
    CKeyRange& GetKeyRange() override;
    bool bKeyRangeActive() const override { return m_range && m_range->bIsActive(); }
    void MarkKeyRangeChanged() override { m_rangeChanged = true; }
    void ResetKeyRange() override;
    void RestartSearch() override;
    bool bReportKeyNotFound(ov::Site site, CErrorContext* errors) override;
    bool bSearchFailed() const override { return m_failed; }
    Ref<CRecordFilter> pNewRecordFilter() const override;
    CRecordFilter* pGetFilter() const override { return m_filter.Get(); }
    void SetFilter(CRecordFilter* filter) override { m_filter = Ref<CRecordFilter>(filter); }
    bool bFilterActive() const override { return m_filter && m_filter->bIsActive(); }
    bool bFilterChanged() const override;

    const CSearchValue& GetSoughtValue() const { return m_value; }
    void SetSoughtValue(const CSearchValue& value) { m_value = value; }
    // The cursor has been given a position again.
    void ForgetFailure() { m_failed = false; }
    // Whether the record that the layout holds is one that the search asked for; `indexed` as
    // IIndexedRows answers, which the caller on the path of every row knows.
    bool bMatchesLayout(bool indexed, CErrorContext* errors) const;
    Ref<CKeyRange> pNewKeyRange() const;

private:
    const ICursorBackend& m_backend;
    CCursorPlace& m_place;
    const IIndexedRows& m_rows;
    CSearchValue m_value;
    Ref<CKeyRange> m_range;
    bool m_rangeChanged = false;
    bool m_failed = false;
    Ref<CRecordFilter> m_filter;
};

}  // namespace ov
