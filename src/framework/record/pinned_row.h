#pragma once

#include <utility>

#include "framework/record/record_cache.h"

namespace ov {

// One pin on a row of a record source's row cache. The row keeps a record after the result that it came
// from is gone, and follows the source's own modifications and deletions of that record.
class PinnedRow {
public:
    PinnedRow() = default;
    PinnedRow(CSharedRecordCache& cache, int row) : m_cache(row == kNoRow ? nullptr : &cache), m_row(row) {
        if (m_cache)
            m_cache->Pin(m_row);
    }
    PinnedRow(const PinnedRow& other) : m_cache(other.m_cache), m_row(other.m_row) {
        if (m_cache)
            m_cache->Pin(m_row);
    }
    PinnedRow(PinnedRow&& other) noexcept : m_cache(std::move(other.m_cache)), m_row(other.m_row) {}
    ~PinnedRow() { Reset(); }

    PinnedRow& operator=(PinnedRow other) noexcept {
        std::swap(m_cache, other.m_cache);
        std::swap(m_row, other.m_row);
        return *this;
    }

    void Reset() {
        if (m_cache) {
            m_cache->nUnpin(m_row);
            m_cache.Reset();
        }
    }

    explicit operator bool() const { return static_cast<bool>(m_cache); }
    bool bIsSameRow(const PinnedRow& other) const { return m_cache && other.m_cache && m_row == other.m_row; }
    bool bIsDeleted() const { return m_cache && m_cache->bIsRowDeleted(m_row); }
    bool bRead(CRecord& record, CErrorContext* errors) const {
        return m_cache && m_cache->bReadRow(record, m_row, errors);
    }

private:
    Ref<CSharedRecordCache> m_cache;
    int m_row = kNoRow;
};

// Where a cursor stands, in a form that needs no result.
struct CursorRow {
    PinnedRow record;
    // The place among identical records: 0, 1... from the first of them, or -1, -2... from the last.
    int repeatCount = 0;
    bool gone = false;  // a write has since taken the record from this place

    explicit operator bool() const { return static_cast<bool>(record); }
};

}  // namespace ov
