// Running the SELECT of a key.
#include <algorithm>

#include "framework/description/query_description.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/driver_port.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/record_source.h"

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

bool CKeyedReader::bExecuteSelect(ICursor& cursor, const KeyedRead& read, bool withFilter,
                                  CErrorContext* errors) {
    // A backward read gets a reversed ORDER BY, so that its rows still come first.
    const SelectOrder order{read.keyName, m_source.bIsUnparsedQuery() || bReadsForward(read.move.mode),
                            read.options};
    const Ref<IStatement> statement = m_source.pCreateStatement();
    if (!bPrepareSelect(*statement, cursor, order, withFilter, read.move.count, errors) ||
        !cursor.bOpen(read.options, errors))
        return false;

    cursor.Reading().ActivateFilterHolder();
    if (m_source.Cursors().pGetOwner() && m_source.Cursors().pGetOwner()->bIsIdle())
        m_source.Cursors().pGetOwner()->Attach(cursor);
    return true;
}

bool CKeyedReader::bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order,
                                  bool withFilter, int64_t requestedCount, CErrorContext* errors) {
    if (!m_source.bCheckLayout())
        return false;
    statement.SetKind(StatementKind::Select);
    cursor.Close();

    const Ref<IStatement> condition = m_source.pCreateStatement();
    if (!cursor.bApplyBounds(*condition, withFilter, errors) ||
        !cursor.bWriteSelect(statement, order, condition.Get(), errors))
        return false;
    SetFetchWindow(statement, order.keyName, requestedCount);
    return true;
}

// The window is only advice: the result always has every row, and a move always goes its full count.
void CKeyedReader::SetFetchWindow(IStatement& statement, TextView keyName, int64_t requestedCount) const {
    const CQueryDescription* query = m_source.Queries().pGetDescription();
    if (query && (m_source.Queries().GetOptions().bHasAny({OpenOption::Unparsed, OpenOption::HasJoin}) ||
                  query->bHasRowLimit(m_source.Connection())))
        return;
    if (!bKeyAllowsWindow(keyName))
        return;

    int64_t window = m_source.Connection().nGetCacheSize();
    if (window == IConnection::kAutomaticCacheSize) {
        window = m_source.StoredRecord().nGetLargestRowSize() > 0
                     ? std::max(kWindowBytes / m_source.StoredRecord().nGetLargestRowSize(), kSmallestWindow)
                     : IDriverPort::kDefaultFetchWindow;
    }
    statement.SetFetchWindow(window, nDeferredCount(window, requestedCount));
}

// Whether the key, completed by the identifying key, puts the rows in one definite order.
bool CKeyedReader::bKeyAllowsWindow(TextView keyName) const {
    if (const CItemDescription* key = m_source.pFindKey(keyName)) {
        if (bIsFloatingPoint(*key))
            return false;
        if (key->bIsUniqueKey())
            return true;
    }
    const CItemDescription* identifying = m_source.pGetIdentifyingKey();
    if (!identifying || !identifying->bIsUniqueKey())
        return false;
    const auto first = std::ranges::find_if(
        m_source.pGetTableDescription()->Items(),
        [&](const Ref<CItemDescription>& item) { return item == identifying || bIsFloatingPoint(*item); });
    return first != m_source.pGetTableDescription()->Items().end() && *first == identifying;
}

}  // namespace ov
