// The objects of a parsed statement. The parser fills in what the text says, and the binder what the names
// in it mean. They are truly counted, so a reference that the module loses or gives back twice shows.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"
#include "foundation/values/typed_value.h"
#include "ov/exports.h"
#include "ov/sql_module.h"
#include "ov/table_description.h"

namespace ov::testbed::sql {

// Gives an interface its counted lifetime: the last Release deletes the object. It must therefore
// be made with new, as by MakeRef, and never be a plain member or an element held by value.
template <class Interface>
class Object : public Interface {
public:
    // Deletes at once, whatever the count says, and ignores its argument.
    void* pDestroy(uint32_t) final {
        delete this;
        return nullptr;
    }
    int32_t Release() final {
        // Kept in a local, because the member is gone once pDestroy has run.
        const int32_t left = --this->m_referenceCount;
        if (left == 0)
            pDestroy(1);
        return left;
    }

protected:
    virtual ~Object() = default;
};

// What a value is expected to be. For a computed one it is a guess, which the database may correct.
struct Type {
    ItemType item = ItemType::None;
    int32_t size = 0;

    int32_t nColumnType() const;
};

// How the type of an operation follows from its operands.
enum class Typing { Integer, Real, Text, Arithmetic, LikeFirst, LikeLast };

struct Query;

// One type serves all kinds of expression, told apart by code. The texts and the value are handed
// out as pointers into the node, so they are good only while it lives.
struct Node final : Object<ISqlNode> {
    Node();
    ~Node() override;

    NodeCode eGetCode() override { return code; }
    int32_t nGetColumnType() override { return type.nColumnType(); }
    ISqlNode* pGetFirstOperand() override;
    const char16_t* pszGetQualifier() override { return qualifier.pszGetText(); }
    const char16_t* pszGetName() override { return name.pszGetText(); }
    IItemDescription* pGetItem() override { return item.Get(); }
    ISqlModule* pGetSubquery() override;
    const CTypedValue* pGetValue() override { return &value; }
    void GetSpan(SqlSpan* out) override { *out = span; }
    void GetJoinSpan(SqlSpan* out) override { *out = span; }
    int32_t bHasOuterJoinMarker() override { return outerJoin; }
    char16_t nGetEscapeCharacter() override { return escape; }
    ISqlNode* pNextChild(int32_t* cursor) override;

    NodeCode code = NodeCode::Other;
    SqlSpan span;
    Typing typing = Typing::Integer;
    Type type;
    // In the order of the operands: the first is what pGetFirstOperand gives, and Insert pairs the
    // children of a row with its columns by index.
    std::vector<Ref<Node>> children;
    CWideString qualifier;
    CWideString name;
    bool outerJoin = false;
    char16_t escape = 0;
    CTypedValue value;
    Ref<IItemDescription> item;
    Ref<Query> subquery;
};

// Held by value in the deque of its query, so Release only counts and never deletes. The count
// begins at 1 for the query itself and is back at 1 when the callers are in balance.
struct File final : ISqlFile {
    void AddRef() override { ++references; }
    int32_t Release() override { return --references; }
    const char16_t* pszGetTableName() override { return name.pszGetText(); }
    // The name that the rest of the statement uses: o for orders o, and orders when there is no
    // alias. Both choices are members, so the pointer is not into a temporary.
    const char16_t* pszGetQueryName() override { return (alias.bIsEmpty() ? name : alias).pszGetText(); }
    void GetSpan(SqlSpan* out) override { *out = span; }

    CWideString name;
    CWideString alias;
    SqlSpan span;
    Ref<ITableDescription> table;
    int32_t references = 1;  // it lives in its query
};

// Until it is bound, a star is a column named "*".
struct Column final : Object<ISqlColumn> {
    const char16_t* pszGetTableName() override { return tableName.pszGetText(); }
    // The name in the result, where pszGetColumnName gives the one in the table: for qty AS n they
    // are n and qty.
    const char16_t* pszGetName() override { return (alias.bIsEmpty() ? node->name : alias).pszGetText(); }
    const char16_t* pszGetColumnName() override { return node->pszGetName(); }
    int32_t nGetSize() override { return node->type.size; }
    int32_t nGetColumnType() override { return node->nGetColumnType(); }
    // 0 for a plain column and 1 for anything computed; pGetExpression relies on this and gives
    // null for a plain column.
    int32_t nGetColumnKind() override { return node->code != NodeCode::Column; }
    ISqlNode* pGetExpression() override { return nGetColumnKind() ? Ref<Node>(node).Detach() : nullptr; }
    void GetSpan(SqlSpan* out) override { *out = node->span; }
    const char16_t* pszGetQualifier() override { return qualifier.pszGetText(); }
    int32_t bIsVisible() override { return true; }

    // Must be set before the getters are used, as nearly all of them read it unchecked.
    // SelectColumn adds the column first and fills this in straight after.
    Ref<Node> node;
    CWideString alias;
    CWideString tableName;
    CWideString qualifier;
};

struct Group final : ISqlLink {
    const char16_t* pszGetText() override { return text.pszGetText(); }
    int32_t nGetColumnType() override { return node->nGetColumnType(); }
    const char16_t* pszGetTableName() override { return qualifier.pszGetText(); }
    // Null unless the group is a bare column. For GROUP BY YEAR(d) only pszGetText tells what is
    // grouped, with YEAR(d) as it was written.
    const char16_t* pszGetColumnName() override {
        return node->code == NodeCode::Column ? node->pszGetName() : nullptr;
    }
    void GetSpan(SqlSpan* out) override { *out = node->span; }
    const char16_t* pszGetTableAlias() override { return nullptr; }
    const char16_t* pszGetColumnAlias() override { return nullptr; }

    Ref<Node> node;
    CWideString text;
    CWideString qualifier;
};

struct SortEntry final : Object<ISqlSortEntry> {
    int32_t bIsDescending() override { return descending; }
    int32_t nGetColumnIndex() override { return columnIndex; }
    void GetSpan(SqlSpan* out) override { *out = node->span; }

    Ref<Node> node;
    bool descending = false;
    // OrderBy leaves this at -1, which is no valid index into a list.
    int32_t columnIndex = -1;
};

// Lives by value in its query, whose deque does not move it when more are added. The nodes that it
// gives out carry a reference of their own for the caller.
struct Assignment final : ISqlAssignment {
    ISqlNode* pGetColumn() override { return Ref<Node>(column).Detach(); }
    ISqlNode* pGetValue() override { return Ref<Node>(value).Detach(); }

    // May be null in an INSERT, where a value can stand without a named column.
    Ref<Node> column;
    Ref<Node> value;
};

struct Joins final : Object<ISqlJoinList> {
    int32_t nGetCount() override { return static_cast<int32_t>(conditions.size()); }
    ISqlNode* pGetCondition(int32_t index) override {
        // An index out of range throws std::out_of_range. That includes a negative one, which the
        // cast turns into a huge number.
        return Ref<Node>(conditions.at(static_cast<size_t>(index))).Detach();
    }

    std::vector<Ref<Node>> conditions;
};

// Not to be copied: the entries point into m_values and the list points into m_entries, so a copy
// would still point into the original.
class References {
public:
    void Add(SqlReferenceKind kind, CTypedValue value, const SqlSpan& span);
    const SqlReferenceList* pGetList() const { return &m_list; }

private:
    // A deque, because adding at its end leaves the earlier values where they are, and m_entries
    // holds their addresses.
    std::deque<CTypedValue> m_values;
    std::vector<SqlReference> m_entries;
    SqlReferenceList m_list;
};

// What a statement shares with its sub-queries.
struct Source {
    TextView TextOf(const SqlSpan& span) const;

    // The whole statement; the spans of its nodes and clauses are positions in this text.
    CWideString text;
    References embedded;
    std::vector<Ref<ITableDescription>> tables;
};

// Serves as both the module and its own result list, so pGetResultList gives this same object
// without adding a reference. All lists and spans describe one SELECT, UPDATE, INSERT or DELETE,
// while the text and the embedded references are shared through source.
struct Query final : Object<ISqlModule>, ISqlResultList {
    explicit Query(std::shared_ptr<Source> shared) : source(std::move(shared)) {}

    const SqlReferenceList* pGetItemList() override { return namedItems.pGetList(); }
    const char16_t* pszGetSqlText() override { return source->text.pszGetText(); }
    int32_t nGetWhereStart() override { return whereSpan.start; }
    int32_t nGetWhereEnd() override { return whereSpan.end; }
    int32_t nGetOrderByStart() override { return orderSpan.start; }
    // Null for a filter condition or an unparsed statement as the parser leaves them, since
    // neither fills files or columns.
    ISqlResultList* pGetResultList() override { return files.empty() && columns.empty() ? nullptr : this; }
    int32_t nGetHavingStart() override { return havingSpan.start; }
    int32_t nGetHavingEnd() override { return havingSpan.end; }
    ISqlNode* pGetWhereTree() override { return Ref<Node>(where).Detach(); }
    const SqlReferenceList* pGetEmbeddedReferences() override { return source->embedded.pGetList(); }
    int32_t bCheckCompatibility(int32_t kind, int32_t callersVersion, int32_t* ownVersion) override;
    IItemDescription* pGetHostItem(ISqlColumn* column) override;
    ITableDescription* pFindTable(const char16_t* name) override;
    // The cast is unchecked: the file must come from pNextFile.
    ITableDescription* pGetTable(ISqlFile* file) override { return static_cast<File*>(file)->table.Get(); }
    QueryKind eGetKind() override { return kind; }
    ISqlNode* pGetHavingTree() override { return Ref<Node>(having).Detach(); }
    int32_t nGetOrderByEnd() override { return orderSpan.end; }
    // The end of the last grouped expression, or 0 without GROUP BY. The groups stand in the order
    // of the text, so the last is also the furthest.
    int32_t nGetGroupByEnd() override { return groups.empty() ? 0 : groups.back().node->span.end; }
    int32_t nGetSelectListEnd() override { return selectListEnd; }
    void ResolveName(const char16_t* name, char16_t* resolved) override;

    ISqlColumn* pNextColumn(int32_t* cursor) override;
    int32_t nGetLinkCount() override { return static_cast<int32_t>(groups.size()); }
    ISqlFile* pNextFile(int32_t* cursor) override;
    ISqlSortEntry* pNextSortEntry(int32_t* cursor) override;
    ISqlLink* pNextLink(int32_t* cursor) override;
    ISqlJoinList* pGetJoins() override { return Ref<Joins>(joins).Detach(); }
    ISqlAssignment* pNextUpdateEntry(int32_t* cursor) override;
    // Insert and Update fill the same list, so one walk serves both.
    ISqlAssignment* pNextInsertEntry(int32_t* cursor) override { return pNextUpdateEntry(cursor); }

    // Shared ownership keeps the text alive for a sub-query that a caller still holds after the
    // outer query has gone.
    const std::shared_ptr<Source> source;
    QueryKind kind = QueryKind::None;
    std::vector<Ref<Column>> columns;
    int32_t selectListEnd = 0;
    // A deque, so that pointers from pNextFile and the reference held in Table survive further
    // additions.
    std::deque<File> files;
    // Made along with the query and never null, so From can add conditions without a test; without
    // ON it is just empty.
    const Ref<Joins> joins = MakeRef<Joins>();
    std::deque<Assignment> assignments;
    Ref<Node> where;
    SqlSpan whereSpan;
    std::deque<Group> groups;
    Ref<Node> having;
    SqlSpan havingSpan;
    std::vector<Ref<SortEntry>> order;
    SqlSpan orderSpan;
    References namedItems;  // of a condition

    // Its own version, and the oldest caller that it works with.
    int32_t version = kInterfaceVersion;
    int32_t oldestCaller = kInterfaceVersion;
};

}  // namespace ov::testbed::sql
