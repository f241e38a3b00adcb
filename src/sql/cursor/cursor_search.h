// A cursor's search: the value sought, the key range that selects the rows around it, and the filter.
#pragma once

#include "framework/filter/key_range.h"
#include "framework/filter/record_filter.h"
#include "framework/filter/search_value.h"
#include "framework/ports/cursor_search.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

// Part of its cursor.
class CCursorSearch final : public ICursorSearch, public CCursorPart {
public:
    using CCursorPart::CCursorPart;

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
    // Whether the record that the layout holds is one that the search asked for.
    bool bMatchesLayout(CErrorContext* errors) const;
    Ref<CKeyRange> pNewKeyRange() const;

private:
    CSearchValue m_value;
    Ref<CKeyRange> m_range;
    bool m_rangeChanged = false;
    bool m_failed = false;
    Ref<CRecordFilter> m_filter;
};

}  // namespace ov
