/*
 * Reads a parsed query once, in the constructor, and keeps its files, columns, grouping, order,
 * assignments and condition trees for later questions. The steps depend on each other: key
 * detection needs the complete list of files, the sort entries are resolved against the columns,
 * and the chosen item is picked from the results of both. Most later answers come from these
 * lists, but host items are looked up through the query module on each request. A failed lookup
 * there counts as finding nothing.
 */
#include "framework/description/query_description.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/host/host_services.h"
#include "framework/description/item_description.h"
#include "framework/description/item_storage.h"
#include "framework/ports/connection.h"

namespace ov {
namespace {

// First and last code of each run.
constexpr std::pair<int32_t, int32_t> kRewrittenFunctions[] = {
    {6, 8},    {27, 31},   {34, 39},   {42, 46},   {50, 57},   {59, 66},   {68, 72},  {74, 95},
    {97, 103}, {108, 108}, {136, 148}, {150, 151}, {155, 162}, {170, 170}, {172, 182}};

// Visits one of the SQL module's lists.
template <class Entry, class Visit>
void Walk(ISqlResultList& lists, Entry* (ISqlResultList::*next)(int32_t*), Visit visit) {
    // The module advances the cursor itself; a walk starts at 0 and ends at the first null entry.
    int32_t cursor = 0;
    while (Entry* entry = (lists.*next)(&cursor))
        visit(*entry);
}

CQueryLink SnapshotOf(ISqlLink& link) {
    SqlSpan span;
    link.GetSpan(&span);
    // The values fill CQueryLink by position, so their order must match its fields.
    return {link.pszGetText(),
            link.nGetColumnType(),
            link.pszGetTableName(),
            link.pszGetColumnName(),
            span,
            link.pszGetTableAlias(),
            link.pszGetColumnAlias()};
}

// Kind 0 is a plain column, which has no expression and gives null. Adopt takes over the reference
// that came with the pointer, so it is released when the Ref goes.
Ref<ISqlNode> ExpressionOf(ISqlColumn& column) {
    return column.nGetColumnKind() != 0 ? Ref<ISqlNode>::Adopt(column.pGetExpression()) : nullptr;
}

// Searches the tree depth first and stops at the first long column. A column is judged by its type
// alone, so a function nested around a long column is found through its arguments.
bool bInvolvesLongColumn(ISqlNode& node) {
    const NodeCode code = node.eGetCode();
    if (code == NodeCode::Column) {
        const int32_t type = node.nGetColumnType();
        return type == kLongTextColumn || type == kLongBinaryColumn || type == kTextMemoColumn ||
               type == kBinaryMemoColumn || type == kWideTextMemoColumn;
    }
    if (code == NodeCode::Literal || code == NodeCode::Parameter)
        return false;
    int32_t cursor = 0;
    while (const auto child = Ref<ISqlNode>::Adopt(node.pNextChild(&cursor))) {
        if (bInvolvesLongColumn(*child))
            return true;
    }
    return false;
}

}  // namespace

bool bIsRewrittenFunction(NodeCode code) {
    const auto number = static_cast<int32_t>(code);
    // Both ends of a run count: 31 and 34 match, while 32 and 33 fall between two runs and do not.
    return std::any_of(std::begin(kRewrittenFunctions), std::end(kRewrittenFunctions),
                       [&](const auto& run) { return number >= run.first && number <= run.second; });
}

CWideString ResolveHostName(TextView name, ISqlModule& query) {
    if (name.empty())
        return {};
    // A view need not end in a zero, but ResolveName gets a bare pointer, so it is given this
    // terminated text.
    const CWideString terminated = name;
    std::array<char16_t, ISqlModule::kResolvedNameCapacity> buffer{};
    try {
        query.ResolveName(terminated.pszGetText(), buffer.data());
    } catch (...) {
        return {};
    }
    CWideString resolved;
    resolved.SetTextN(buffer.data(), buffer.size());
    return resolved;
}

CQueryDescription::CQueryDescription(ISqlModule& query, ISqlParameterValues* parameterValues, QueryRole role)
    : m_query(&query), m_parameterValues(parameterValues), m_kind(query.eGetKind()) {
    if (ISqlResultList* lists = query.pGetResultList()) {
        // Files come first because ReadColumn looks for keys only when there is exactly one; with
        // the order reversed it would find none.
        Walk(*lists, &ISqlResultList::pNextFile, [&](ISqlFile& file) { m_files.emplace_back(&file); });
        Walk(*lists, &ISqlResultList::pNextColumn, [&](ISqlColumn& column) { ReadColumn(column); });
        if (role == QueryRole::Main)
            ReadGroupingAndOrder(*lists);
        // Has to follow the grouping and order, since a sorted column beats a key. For a
        // sub-expression m_firstSortItem is still null here, so a key or the first column is
        // taken.
        ChooseItem();

        // These pointers are not counted; they rely on m_query, which this description holds, to
        // keep the entries alive.
        const auto keep = [&](ISqlAssignment& assignment) { m_assignments.push_back(&assignment); };
        if (m_kind == QueryKind::Update)
            Walk(*lists, &ISqlResultList::pNextUpdateEntry, keep);
        else if (m_kind == QueryKind::Insert)
            Walk(*lists, &ISqlResultList::pNextInsertEntry, keep);
    }
    m_whereTree = Ref<ISqlNode>::Adopt(query.pGetWhereTree());
    if (role == QueryRole::Main)
        m_havingTree = Ref<ISqlNode>::Adopt(query.pGetHavingTree());
}

CQueryDescription::~CQueryDescription() = default;

void CQueryDescription::ReadColumn(ISqlColumn& column) {
    m_items.emplace_back(&column);
    // A column without a host item, such as a computed one, still gives a record item. With
    // columns A, composite key K and B, m_items holds all three, but B has record index 1 and K
    // has none.
    if (const IItemDescription* item = pGetHostItem(column); !item || !item->bIsCompositeKey())
        m_recordColumns.push_back(&column);
    if (const Ref<ISqlNode> expression = ExpressionOf(column)) {
        const NodeCode code = expression->eGetCode();
        // The range test needs the aggregate codes to stay contiguous. It looks at the root of the
        // expression, and one match among the columns is enough.
        m_hasAggregate |= code >= NodeCode::FirstAggregate && code <= NodeCode::LastAggregate;
    }
    m_hasHiddenColumn |= !column.bIsVisible();
    // In a join, a key of one table does not single out a row of the result. Once an identifying
    // column is found, no later one can improve on it.
    if (m_files.size() == 1 && !m_identifyingItem)
        ConsiderAsKey(column);
}

// A stronger key also takes the weaker places. Given a duplicate key, a unique key and a primary
// key in that order, m_keyItem moves from the first to the second to the third, and at the end all
// three pointers name the third. Among equals the earlier column stays.
void CQueryDescription::ConsiderAsKey(ISqlColumn& column) {
    const IItemDescription* item = pGetHostItem(column);
    if (!item || item->bIsCompositeKey())
        return;
    if (bIdentifiesRecord(*item))
        m_identifyingItem = m_uniqueItem = m_keyItem = &column;
    else if (!m_uniqueItem && item->bIsUniqueKey())
        m_uniqueItem = m_keyItem = &column;
    else if (!m_keyItem && item->bIsDuplicateKey())
        m_keyItem = &column;
}

void CQueryDescription::ReadGroupingAndOrder(ISqlResultList& lists) {
    if (lists.nGetLinkCount() > 0)
        Walk(lists, &ISqlResultList::pNextLink, [&](ISqlLink& link) { m_links.push_back(SnapshotOf(link)); });
    Walk(lists, &ISqlResultList::pNextSortEntry,
         [&](ISqlSortEntry& entry) { m_sortEntries.emplace_back(&entry); });
    // A sort entry whose index matches no column leaves this null, and ChooseItem then goes on to
    // the keys.
    if (!m_sortEntries.empty())
        m_firstSortItem = pGetItem(m_sortEntries.front()->nGetColumnIndex());
}

// Stays null only when the query has no columns, because pGetItem(0) then finds nothing.
void CQueryDescription::ChooseItem() {
    // The key item is already the best of the three kinds of key.
    m_chosenItem = m_firstSortItem ? m_firstSortItem : m_keyItem ? m_keyItem : pGetItem(0);
}

bool CQueryDescription::bHasRowLimit(const IConnection& connection) const {
    // The first call settles the answer for the life of the description, so the connection passed
    // to later calls has no effect.
    if (!m_hasRowLimit)
        m_hasRowLimit = connection.bSelectHasRowLimit(pszGetSqlText());
    return *m_hasRowLimit;
}

ISqlColumn* CQueryDescription::pGetItem(int32_t index) const {
    // A negative index turns into a huge unsigned one and fails the same range test.
    const auto position = static_cast<size_t>(index);
    return position < m_items.size() ? m_items[position].Get() : nullptr;
}

ISqlColumn* CQueryDescription::pFindItem(TextView name) const {
    for (const Ref<ISqlColumn>& column : m_items) {
        if (bEqualNoCase(column->pszGetName(), name))
            return column.Get();
    }
    return nullptr;
}

const char16_t* CQueryDescription::pszGetFirstSortItemName() const {
    return m_firstSortItem ? m_firstSortItem->pszGetName() : nullptr;
}

IItemDescription* CQueryDescription::pGetHostItem(ISqlColumn& column) const {
    try {
        return column.nGetColumnKind() == 0 ? m_query->pGetHostItem(&column) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

bool CQueryDescription::bIsPrimaryKeyItem(ISqlColumn& column) const {
    // Without an identifying column, as in a join, the answer is no and the host is not asked.
    // With one, another column can also qualify through its own host item.
    const IItemDescription* item = m_identifyingItem ? pGetHostItem(column) : nullptr;
    return item && bIdentifiesRecord(*item);
}

bool CQueryDescription::bIsUniqueKeyItem(ISqlColumn& column) const {
    const IItemDescription* item = m_uniqueItem ? pGetHostItem(column) : nullptr;
    // The pointer test covers a column that ConsiderAsKey stored as unique because it identifies
    // records, without asking bIsUniqueKey.
    return &column == m_uniqueItem || (item && item->bIsUniqueKey());
}

// With "Customer C" in the query, "C" is an alias, as its query name differs from its table name.
// With plain "Customer" the two agree, and the answer is no.
bool CQueryDescription::bIsFileAlias(TextView name, ITableDescription** table) const {
    const auto file = std::find_if(m_files.begin(), m_files.end(), [&](const Ref<ISqlFile>& candidate) {
        return bEqualNoCase(candidate->pszGetQueryName(), name);
    });
    const bool known = file != m_files.end();
    if (known && !bEqualNoCase((*file)->pszGetQueryName(), (*file)->pszGetTableName()))
        return true;
    // Reached only for a name that is no alias; for an alias the caller's pointer is left as it
    // was. A name outside the query is looked up among the host's tables instead.
    if (table)
        *table =
            known ? m_query->pGetTable(file->Get()) : m_query->pFindTable(CWideString(name).pszGetText());
    return false;
}

ISqlColumn* CQueryDescription::pGetRecordColumn(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_recordColumns.size() ? m_recordColumns[index]
                                                                             : nullptr;
}

int32_t CQueryDescription::nGetItemIndex(const ISqlColumn* column) const {
    const auto found = std::ranges::find(m_recordColumns, column);
    return found == m_recordColumns.end() ? -1 : static_cast<int32_t>(found - m_recordColumns.begin());
}

// An entry counts as outside if its index matches no column or its column is a composite key,
// since nGetItemIndex gives -1 for both.
bool CQueryDescription::bSortsOutsideResult() const {
    return std::ranges::any_of(m_sortEntries, [&](const Ref<ISqlSortEntry>& entry) {
        return nGetItemIndex(pGetItem(entry->nGetColumnIndex())) < 0;
    });
}

// A plain column has no expression, so the answer for it is no even when the column itself is
// long.
bool CQueryDescription::bComputesLongValue(ISqlColumn& column) {
    const Ref<ISqlNode> expression = ExpressionOf(column);
    return expression && bInvolvesLongColumn(*expression);
}

void CQueryDescription::BindLayout(IFilteredItems* layout) {
    m_layout = Ref<IFilteredItems>(layout);
}

}  // namespace ov
