// The cursors of a record source, one for each key, and the table owner whose rows they may share.
#pragma once

#include "foundation/containers/keyed_object_map.h"
#include "framework/filter/record_filter.h"
#include "framework/ports/cursor.h"
#include "framework/ports/table_owner.h"
#include "framework/source/source_access.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CSourceQuery;

// Part of its source: the cursors of the keys, the current one, the table owner through which they share
// rows, and the filter set last.
class CSourceCursors : public CSourcePart {
public:
    CSourceCursors(CSourceContext& context, ISourceAccess& access, const CSourceQuery& queries)
        : CSourcePart(context), m_access(access), m_queries(queries) {}

    Ref<ICursor> pFindCursor(TextView keyName) const;
    // That of the identifying key when none is current.
    Ref<ICursor> pGetCurrentCursor();
    // The one without a key; it does not become current.
    Ref<ICursor> pGetDefaultCursor();
    // One that the source does not keep, and that no write is told to.
    Ref<ICursor> pCreateScratchCursor();
    void DropOwnerForCursor(const ICursor& cursor);
    // For the end of a transaction: every cursor lets go of its result and stays on its record.
    void ReleaseAllCursorResults();
    // Likewise, and no rows are kept in memory: the next read of each cursor selects them again.
    void ForgetRowsInMemory();
    Ref<ICursor> pFindOrCreateCursor(TextView keyName);
    Ref<ICursor> pSelectCursor(TextView keyName, ReadOptions options = {});
    void RenameCursor(ICursor& cursor, TextView keyName);
    TextView pszGetQueryKeyName() const;
    bool bRefusesKeyRanges() const;
    bool bResumesOnlyInMemory(ReadOptions options) const;
    bool bSharesRows(ReadOptions options) const;
    void CreateOwner();
    void DropOwner();
    // Whether the rows in memory are the ones that this cursor should see, and whether it may read them.
    bool bOwnerServes(const ICursor& cursor) const;
    bool bCanBorrowRows(const ICursor& cursor) const;
    // Before an add on the cursor's own result: has it share the table owner's rows, if there are any.
    bool bJoinTableOwner(ICursor& cursor, CErrorContext* errors);

    ICursor* pGetCurrent() const { return m_current; }
    void SetCurrent(ICursor* cursor) { m_current = cursor; }
    ITableOwner* pGetOwner() const { return m_owner.Get(); }
    auto Snapshot() const { return m_cursors.Snapshot(); }
    void Forget();  // drops every cursor, and the current one

    // The filter set last, active or not.
    CRecordFilter* pGetCurrentFilter() const { return m_filter.Get(); }
    void SetCurrentFilter(CRecordFilter* filter);
    void ForgetFilter() { m_filter.Reset(); }

private:
    ISourceAccess& m_access;
    const CSourceQuery& m_queries;
    Ref<ICursor> pFindOrCreate(TextView keyName);

    CKeyedObjectMap<ICursor> m_cursors;
    ICursor* m_current = nullptr;
    Ref<ITableOwner> m_owner;
    Ref<CRecordFilter> m_filter;
};

}  // namespace ov
