/*
 * Walks the tree of a parsed query and writes into it what the table descriptions tell.
 * BindStatement and BindCondition start a Scope for the outermost query, and Bind starts a nested
 * one for each sub-query it meets, linked to the Scope around it. Within a query the files come
 * first, because columns are looked up in their tables, and the sort entries last, because they
 * point into the finished column list. Types flow upwards, from columns and values through
 * Computed and TypeOfOperation to the expressions above them.
 */
#include "testbed/sqlmodule/binder.h"

#include <algorithm>

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"

namespace ov::testbed::sql {
namespace {

constexpr Type kInteger{ItemType::Int64, sizeof(int64_t)};
constexpr Type kReal{ItemType::Double, sizeof(double)};
constexpr Type kText{ItemType::WideText, 256 * sizeof(char16_t)};
constexpr Type kLongText{ItemType::WideTextMemo, kMemoMarkerSize};
constexpr Type kDate{ItemType::Date, 8};

// Currency and Numeric are not integral here, so arithmetic on them is typed kReal.
bool bIsIntegral(const Type& type) {
    const ValueType held = nValueTypeFromItemType(type.item);
    return bIsNumericItemType(type.item) && held != ValueType::Float && held != ValueType::Double &&
           held != ValueType::Currency && held != ValueType::Numeric;
}

// A Boolean counts as an integer, and a type that is not listed as a text of 256 code units.
Type TypeOfValue(const CTypedValue& value) {
    switch (value.eGetType()) {
        case ValueType::Boolean:
        case ValueType::Int32:
        case ValueType::Int64: return kInteger;
        case ValueType::Double:
        case ValueType::Currency:
        case ValueType::Numeric: return kReal;
        case ValueType::AnsiDate: return kDate;
        default: return kText;
    }
}

// A result column does not say how many digits it has, and a function may lengthen a text.
Type Computed(const Type& type) {
    // Numbers widen to Int64 or Double: an Int32 column is Int64 once computed, a Currency one
    // Double. What is neither a number, a plain text nor untyped keeps its type and size.
    if (bIsNumericItemType(type.item))
        return bIsIntegral(type) ? kInteger : kReal;
    return type.item == ItemType::None || type.item == ItemType::Text || type.item == ItemType::WideText
               ? kText
               : type;
}

Type TypeOfOperation(const Node& node) {
    const auto bAllOperands = [&](bool (*test)(const Type&)) {
        return std::ranges::all_of(node.children, [&](const Ref<Node>& child) { return test(child->type); });
    };
    switch (node.typing) {
        case Typing::Integer: return kInteger;
        case Typing::Real: return kReal;
        // One operand that is not integral makes the whole kReal. Without operands the test holds,
        // which gives kInteger.
        case Typing::Arithmetic: return bAllOperands(bIsIntegral) ? kInteger : kReal;
        case Typing::Text:
            return bAllOperands([](const Type& type) { return !bIsMemoItemType(type.item); }) ? kText
                                                                                              : kLongText;
        case Typing::LikeFirst: return node.children.empty() ? kText : Computed(node.children.front()->type);
        case Typing::LikeLast: return node.children.empty() ? kText : Computed(node.children.back()->type);
    }
    return kText;
}

// The names of one query. A sub-query also sees those of the queries around it.
class Scope {
public:
    Scope(Query& query, const TableFinder& findTable, const Scope* outer = nullptr)
        : m_query(query), m_findTable(findTable), m_outer(outer) {}

    void BindQuery() const {
        for (File& file : m_query.files)
            BindFile(file);
        // The old list is moved out and walked while AddStar and AddColumn fill the new one, so a
        // star can grow the result without disturbing the loop. For a table with items a and b,
        // SELECT a, * ends with three columns.
        for (const Ref<Column>& column : std::exchange(m_query.columns, {}))
            column->node->name == u"*" ? AddStar(*column->node) : AddColumn(column);
        for (const Ref<Node>& condition : m_query.joins->conditions)
            Bind(condition.Get());
        for (const Assignment& assignment : m_query.assignments) {
            Bind(assignment.column.Get());
            Bind(assignment.value.Get());
        }
        Bind(m_query.where.Get());
        Bind(m_query.having.Get());
        for (Group& group : m_query.groups) {
            if (File* file = pBindColumn(*group.node))
                group.qualifier = file->pszGetQueryName();
        }
        for (const Ref<SortEntry>& entry : m_query.order)
            entry->columnIndex = nFindResultColumn(*entry->node);
    }

private:
    void BindFile(File& file) const {
        // A table that is already set, as by BindCondition, is kept. Otherwise the query itself is
        // asked before the finder, which may be empty.
        if (!file.table)
            file.table = Ref<ITableDescription>(m_query.pFindTable(file.name.pszGetText()));
        if (!file.table && m_findTable)
            file.table = m_findTable(Narrow(file.name));
        if (file.table)
            m_query.source->tables.push_back(file.table);
    }

    void Bind(Node* node) const {
        if (!node)
            return;
        // Children go first, because TypeOfOperation reads their types.
        for (const Ref<Node>& child : node->children)
            Bind(child.Get());
        if (node->subquery) {
            // The nested Scope points to this one only during the call. The columns are read
            // afterwards, since BindQuery rebuilds that list and types its nodes.
            Scope(*node->subquery, m_findTable, this).BindQuery();
            const std::vector<Ref<Column>>& columns = node->subquery->columns;
            node->type = Computed(columns.empty() ? Type() : columns.front()->node->type);
        } else if (node->code == NodeCode::Column) {
            pBindColumn(*node);
        } else {
            const bool isValue = node->code == NodeCode::Literal || node->code == NodeCode::Parameter;
            node->type = isValue ? TypeOfValue(node->value) : TypeOfOperation(*node);
        }
    }

    // Answers the file that has the column.
    File* pBindColumn(Node& node) const {
        // Group and sort expressions of any kind arrive here, and only a column can have a file.
        if (node.code != NodeCode::Column)
            return nullptr;
        // The first file with such an item wins, so an unqualified name that two files share goes
        // to the earlier one. The query around is asked only when no file here has the name, so
        // inner names hide outer ones.
        for (File& file : m_query.files) {
            if (!bMayHold(file, node))
                continue;
            node.item = ItemNamed(*file.table, node.pszGetName());
            if (node.item) {
                node.name = node.item->pszGetName();
                node.type = {node.item->nGetType(), node.item->nGetSize()};
                return &file;
            }
        }
        return m_outer ? m_outer->pBindColumn(node) : nullptr;
    }

    // A file without a table never matches, which lets callers dereference file.table after this
    // test.
    static bool bMayHold(File& file, const Node& column) {
        return file.table &&
               (column.qualifier.bIsEmpty() || bEqualAsciiNoCase(column.qualifier, file.pszGetQueryName()));
    }

    void AddColumn(const Ref<Column>& column) const {
        // Added before it is named, so that the count includes it: an expression without an alias
        // in third place becomes Expr3.
        m_query.columns.push_back(column);
        Bind(column->node.Get());
        // Bind has bound the node already but does not pass the file on, hence the second look-up.
        // The file may belong to a query around this one.
        if (File* file = pBindColumn(*column->node)) {
            column->tableName = file->name;
            column->qualifier = file->pszGetQueryName();
        } else if (column->nGetColumnKind() != 0 && column->alias.bIsEmpty()) {
            column->alias = Format(u"Expr%u", m_query.columns.size());
        }
    }

    // Every item of the host's gives a column, composite keys too.
    void AddStar(const Node& star) const {
        for (File& file : m_query.files) {
            for (int32_t index = 0; bMayHold(file, star) && index < file.table->nGetItemCount(); ++index) {
                const Ref<Column> column = MakeRef<Column>();
                column->node = MakeRef<Node>();
                column->node->code = NodeCode::Column;
                column->node->span = star.span;
                // The qualifier ties the column to its own file: if files a and b both have an
                // item ID, the star gives a.ID and b.ID.
                column->node->qualifier = file.pszGetQueryName();
                column->node->name = ItemAt(*file.table, index)->pszGetName();
                AddColumn(column);
            }
        }
    }

    // A sort entry names a result column by its number, its name, its table's column or its expression.
    int32_t nFindResultColumn(Node& entry) const {
        // Positions count from 1 in the text and from 0 in columnIndex, so ORDER BY 2 gives 1.
        if (entry.code == NodeCode::Literal && entry.value.eGetType() == ValueType::Int32)
            return entry.value.Get<int32_t>() - 1;
        File* const file = pBindColumn(entry);
        const auto bHasName = [&](const Ref<Column>& column) {
            return entry.code == NodeCode::Column && entry.qualifier.bIsEmpty() &&
                   bEqualAsciiNoCase(entry.name, column->pszGetName());
        };
        const auto bHasValue = [&](const Ref<Column>& column) {
            // A bound column matches by qualifier and item, however it was written. Anything else
            // matches by its text, where letter case is ignored but blanks count, so UPPER( x )
            // does not find UPPER(x).
            return file ? column->qualifier == file->pszGetQueryName() && column->node->item == entry.item
                        : bEqualAsciiNoCase(m_query.source->TextOf(entry.span),
                                            m_query.source->TextOf(column->node->span));
        };
        const std::vector<Ref<Column>>& columns = m_query.columns;
        // All columns are tried by name before any is tried by value, so a result column named
        // like the entry wins over one that merely holds the same item.
        auto found = std::ranges::find_if(columns, bHasName);
        if (found == columns.end())
            found = std::ranges::find_if(columns, bHasValue);
        return found == columns.end() ? -1 : static_cast<int32_t>(found - columns.begin());
    }

    Query& m_query;
    const TableFinder& m_findTable;
    const Scope* const m_outer;
};

// A node is listed before its children. Only children are followed, so the columns inside a
// sub-query are not listed.
void ListColumns(const Node& node, References& list) {
    if (node.code == NodeCode::Column) {
        list.Add(SqlReferenceKind::Column,
                 MakeText(node.qualifier.bIsEmpty() ? node.name : node.qualifier + u'.' + node.name),
                 node.span);
    }
    for (const Ref<Node>& child : node.children)
        ListColumns(*child, list);
}

}  // namespace

void BindStatement(Query& query, const TableFinder& findTable) {
    Scope(query, findTable).BindQuery();
}

// The filtered table is in scope, but is not written anywhere in the text.
void BindCondition(Query& query, ITableDescription& table, const TableFinder& findTable) {
    File& file = query.files.emplace_back();
    file.name = table.pszGetFileName();
    file.table = Ref<ITableDescription>(&table);
    BindStatement(query, findTable);
    // The file is needed only while names are looked up; the nodes keep the items and types they
    // were given.
    query.files.clear();
    // The query must have a condition, as where is dereferenced here. Listing follows binding, so
    // bound names appear in their item's spelling.
    ListColumns(*query.where, query.namedItems);
}

}  // namespace ov::testbed::sql
