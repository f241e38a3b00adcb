// Running the SELECT of a key, which reads and repositionings both start from.
#include <algorithm>

#include "framework/description/query_description.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/driver_port.h"
#include "framework/record/record_layout.h"
#include "framework/source/key_select.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"

namespace ov {
namespace {

constexpr int64_t kWindowBytes = 0x100000;
constexpr int64_t kSmallestWindow = 20;
constexpr int64_t kFirstStepOfLongMove = 10;

// Two values that print alike may differ, so a condition on one cannot be trusted to find its row again.
bool bIsFloatingPoint(const CItemDescription& item) {
    return item.nGetType() == ItemType::Float || item.nGetType() == ItemType::Double;
}

// How much of a long move lies beyond the first batch of rows.
int64_t nDeferredCount(int64_t window, int64_t requested) {
    if (window <= 0 || requested < window)
        return 0;
    return requested - (window <= kSmallestWindow ? window / 3 + 1 : kFirstStepOfLongMove);
}

}  // namespace

bool CKeySelect::bExecuteSelect(ICursor& cursor, const KeyedRead& read, bool withFilter,
                                CErrorContext* errors) {
    // A backward read gets a reversed ORDER BY, so that its rows still come first.
    const SelectOrder order{read.keyName, m_queries.bIsUnparsed() || bReadsForward(read.move.mode),
                            read.options};
    const Ref<IStatement> statement = m_context.pCreateStatement();
    if (!bPrepareSelect(*statement, cursor, order, withFilter, read.move.count, errors) ||
        !cursor.bOpen(read.options, errors))
        return false;

    cursor.Reading().ActivateFilterHolder();
    if (m_cursors.pGetOwner() && m_cursors.pGetOwner()->bIsIdle())
        m_cursors.pGetOwner()->Attach(cursor);
    return true;
}

bool CKeySelect::bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order,
                                bool withFilter, int64_t requestedCount, CErrorContext* errors) {
    if (!m_structure.bCheckLayout())
        return false;
    statement.SetKind(StatementKind::Select);
    cursor.Close();

    const Ref<IStatement> condition = m_context.pCreateStatement();
    if (!cursor.bApplyBounds(*condition, withFilter, errors) ||
        !cursor.bWriteSelect(statement, order, condition.Get(), errors))
        return false;
    SetFetchWindow(statement, order.keyName, requestedCount);
    return true;
}

// The window is only advice: the result always has every row, and a move always goes its full count.
void CKeySelect::SetFetchWindow(IStatement& statement, TextView keyName, int64_t requestedCount) const {
    const CQueryDescription* query = m_queries.pGetDescription();
    if (query && (m_queries.GetOptions().bHasAny({OpenOption::Unparsed, OpenOption::HasJoin}) ||
                  query->bHasRowLimit(m_context.Connection())))
        return;
    if (!bKeyAllowsWindow(keyName))
        return;

    int64_t window = m_context.Connection().nGetCacheSize();
    if (window == IConnection::kAutomaticCacheSize) {
        window = m_stored.nGetLargestRowSize() > 0
                     ? std::max(kWindowBytes / m_stored.nGetLargestRowSize(), kSmallestWindow)
                     : IDriverPort::kDefaultFetchWindow;
    }
    statement.SetFetchWindow(window, nDeferredCount(window, requestedCount));
}

// Whether the key, completed by the identifying key, puts the rows in one definite order.
bool CKeySelect::bKeyAllowsWindow(TextView keyName) const {
    if (const CItemDescription* key = m_context.pFindKey(keyName)) {
        if (bIsFloatingPoint(*key))
            return false;
        if (key->bIsUniqueKey())
            return true;
    }
    const CItemDescription* identifying = m_context.pGetIdentifyingKey();
    if (!identifying || !identifying->bIsUniqueKey())
        return false;
    const auto first = std::ranges::find_if(
        m_context.pGetTableDescription()->Items(),
        [&](const Ref<CItemDescription>& item) { return item == identifying || bIsFloatingPoint(*item); });
    return first != m_context.pGetTableDescription()->Items().end() && *first == identifying;
}

void CKeySelect::TakeReadOptions(ICursor& cursor, const KeyedRead& read) const {
    cursor.SetReadOptions(read.options);
    cursor.SetKeyName(read.options.bHas(ReadOption::QueryOrder) ? m_cursors.pszGetQueryKeyName()
                                                                : read.keyName);
}

// Under a row limit the query's own order decides which rows there are, so a key can only sort those.
bool CKeySelect::bRunForKey(ICursor& cursor, const KeyedRead& read) {
    if (!m_cursors.pGetOwner() || read.options.bHas(ReadOption::QueryOrder) ||
        !m_queries.bIsExternalQuery() || m_queries.pGetDescription()->SortEntries().empty())
        return bExecuteSelect(cursor, read, true, m_context.pGetErrorContext());

    KeyedRead inOwnOrder = read;
    inOwnOrder.options |= ReadOption::QueryOrder;
    if (!bExecuteSelect(cursor, inOwnOrder, true, m_context.pGetErrorContext()))
        return false;
    TakeReadOptions(cursor, read);
    return cursor.Caches().bUseCacheIndex(m_context.pGetErrorContext());
}

}  // namespace ov
