/*
 * Hands the parsed tree out through the host's interfaces. Lists are walked with a cursor that the
 * caller keeps and starts at 0. Nodes and sub-queries go out with a reference that the caller must
 * release, while columns, files, sort entries, links and assignments stay owned by the query and
 * go out as plain pointers.
 */
#include "testbed/sqlmodule/tree.h"

#include <utility>

#include "foundation/text/text_helpers.h"

namespace ov::testbed::sql {
namespace {

// The SQL module has its own numbers for the types.
constexpr std::pair<ItemType, int32_t> kColumnTypes[] = {
    {ItemType::Text, 2},          {ItemType::Int16, 3},      {ItemType::Int8, 4},
    {ItemType::Int32, 5},         {ItemType::Float, 6},      {ItemType::Double, 7},
    {ItemType::UInt16, 9},        {ItemType::AltDate, 10},   {ItemType::Time, 11},
    {ItemType::Char, 12},         {ItemType::AltDouble, 13}, {ItemType::Date, 14},
    {ItemType::Currency, 17},     {ItemType::FixedText, 23}, {ItemType::AutoId64, 24},
    {ItemType::Int64, 25},        {ItemType::UInt32, 26},    {ItemType::UInt64, 27},
    {ItemType::VarBinary, 28},    {ItemType::TextMemo, 29},  {ItemType::BinaryMemo, 30},
    {ItemType::DateTime, 34},     {ItemType::Opaque8, 35},   {ItemType::UInt8, 36},
    {ItemType::Boolean, 37},      {ItemType::AutoId32, 38},  {ItemType::WideText, 39},
    {ItemType::WideTextMemo, 40}, {ItemType::Decimal, 41}};

// At the end the cursor stays put, so further calls keep giving null. With two entries, the cursor
// goes 0, 1, 2 and the third call gives null.
template <class Entry>
Entry* pNextOf(std::deque<Entry>& list, int32_t* cursor) {
    return *cursor < std::ssize(list) ? &list[static_cast<size_t>((*cursor)++)] : nullptr;
}

template <class Entry>
Entry* pNextOf(std::vector<Ref<Entry>>& list, int32_t* cursor) {
    return *cursor < std::ssize(list) ? list[static_cast<size_t>((*cursor)++)].Get() : nullptr;
}

}  // namespace

// Gives 0 for None and for any type that the table lacks; Int32 gives 5.
int32_t Type::nColumnType() const {
    for (const auto& [itemType, columnType] : kColumnTypes) {
        if (itemType == item)
            return columnType;
    }
    return 0;
}

// Defined here, where Query is complete. In the header it is only declared ahead of Node, whose
// Ref to it may need the whole type.
Node::Node() = default;
Node::~Node() = default;

ISqlNode* Node::pGetFirstOperand() {
    int32_t cursor = 0;
    return pNextChild(&cursor);
}

ISqlNode* Node::pNextChild(int32_t* cursor) {
    return Ref<Node>(pNextOf(children, cursor)).Detach();
}

ISqlModule* Node::pGetSubquery() {
    return Ref<Query>(subquery).Detach();
}

// Spans include their last character, hence the + 1: a span from 4 to 9 has length 6.
void References::Add(SqlReferenceKind kind, CTypedValue value, const SqlSpan& span) {
    m_entries.push_back(
        {&m_values.emplace_back(std::move(value)), span.start, span.end - span.start + 1, kind});
    // Renewed after every addition, because a growing m_entries may move its data.
    m_list = {static_cast<int32_t>(m_entries.size()), m_entries.data()};
}

TextView Source::TextOf(const SqlSpan& span) const {
    return text.Mid(static_cast<size_t>(span.start), static_cast<size_t>(span.end - span.start) + 1);
}

// Reports its own version even when it refuses the caller. The kind is not looked at.
int32_t Query::bCheckCompatibility(int32_t, int32_t callersVersion, int32_t* ownVersion) {
    *ownVersion = version;
    return callersVersion >= oldestCaller;
}

// The cast is unchecked, so the column must be one that this module gave out.
IItemDescription* Query::pGetHostItem(ISqlColumn* column) {
    return static_cast<Column*>(column)->node->item.Get();
}

// Searches the tables of the shared source, which sub-queries use too. The match is on the file
// name, not on the table name that ResolveName gives.
ITableDescription* Query::pFindTable(const char16_t* name) {
    for (const Ref<ITableDescription>& table : source->tables) {
        if (bEqualAsciiNoCase(table->pszGetFileName(), name))
            return table.Get();
    }
    return nullptr;
}

// The buffer must have room for kResolvedNameCapacity characters.
void Query::ResolveName(const char16_t* name, char16_t* resolved) {
    const ITableDescription* table = pFindTable(name);
    nCopyTextTruncated({resolved, kResolvedNameCapacity}, table ? table->pszGetTableName() : nullptr);
}

ISqlColumn* Query::pNextColumn(int32_t* cursor) {
    return pNextOf(columns, cursor);
}

ISqlFile* Query::pNextFile(int32_t* cursor) {
    return pNextOf(files, cursor);
}

ISqlSortEntry* Query::pNextSortEntry(int32_t* cursor) {
    return pNextOf(order, cursor);
}

ISqlLink* Query::pNextLink(int32_t* cursor) {
    return pNextOf(groups, cursor);
}

ISqlAssignment* Query::pNextUpdateEntry(int32_t* cursor) {
    return pNextOf(assignments, cursor);
}

}  // namespace ov::testbed::sql
