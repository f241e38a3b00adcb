// A parsed SELECT put together by hand, for what no SQL text can ask of the SQL module.
#pragma once

#include <deque>

#include "foundation/text/wide_string.h"
#include "ov/sql_module.h"
#include "ov/table_description.h"

namespace ov::test {

// These live in their query, whatever their counts say.
template <class Interface>
struct Uncounted : Interface {
    // Nothing is freed, because the object is an element of a container in its query. Release
    // answers 1, so a caller never sees a last reference go.
    void* pDestroy(uint32_t) override { return this; }
    int32_t Release() override { return 1; }
};

// Answers from the item description it wraps. The qualifier is the base table and both names are
// the item's own, so a column with an alias cannot be expressed here.
struct FakeColumn final : Uncounted<ISqlColumn> {
    explicit FakeColumn(Ref<IItemDescription> source) : item(std::move(source)) {}

    const char16_t* pszGetTableName() override { return item->pszGetBaseTable(); }
    const char16_t* pszGetName() override { return item->pszGetName(); }
    const char16_t* pszGetColumnName() override { return item->pszGetName(); }
    int32_t nGetSize() override { return item->nGetSize(); }
    int32_t nGetColumnType() override { return 0; }
    int32_t nGetColumnKind() override { return 0; }
    ISqlNode* pGetExpression() override { return nullptr; }
    void GetSpan(SqlSpan*) override {}
    const char16_t* pszGetQualifier() override { return item->pszGetBaseTable(); }
    int32_t bIsVisible() override { return true; }

    // A counted reference, which keeps the item alive for as long as the query holds the column.
    Ref<IItemDescription> item;
};

// Does the same as Uncounted for an interface on which it overrides AddRef and Release itself. The
// query name equals the table name, so there is no alias here either.
struct FakeFile final : ISqlFile {
    explicit FakeFile(ITableDescription& source) : table(&source) {}

    void AddRef() override {}
    int32_t Release() override { return 1; }
    const char16_t* pszGetTableName() override { return table->pszGetFileName(); }
    const char16_t* pszGetQueryName() override { return table->pszGetFileName(); }
    void GetSpan(SqlSpan*) override {}

    Ref<ITableDescription> table;
};

struct FakeDescendingSort final : Uncounted<ISqlSortEntry> {
    explicit FakeDescendingSort(int32_t index) : column(index) {}

    int32_t bIsDescending() override { return true; }
    int32_t nGetColumnIndex() override { return column; }
    void GetSpan(SqlSpan*) override {}

    int32_t column;
};

struct FakeQuery final : Uncounted<ISqlModule>, ISqlResultList {
    // As "table.*" does, this also selects the composite keys.
    void SelectAll(ITableDescription& table) {
        // The table is added as a file first, then its items as columns in index order. A second
        // call appends to both lists, which gives a query over two tables.
        files.emplace_back(table);
        for (int32_t i = 0; i < table.nGetItemCount(); ++i)
            columns.emplace_back(ItemAt(table, i));
    }

    template <class T>
    static T* pNext(std::deque<T>& list, int32_t* cursor) {
        // The cursor must start at 0 and belongs to the caller. With two entries it goes 0, 1, 2
        // while they are returned; after that the answer is null and the cursor stays at 2, so
        // asking again is harmless.
        return *cursor < std::ssize(list) ? &list[static_cast<size_t>((*cursor)++)] : nullptr;
    }
    ISqlColumn* pNextColumn(int32_t* cursor) override { return pNext(columns, cursor); }
    ISqlFile* pNextFile(int32_t* cursor) override { return pNext(files, cursor); }
    ISqlSortEntry* pNextSortEntry(int32_t* cursor) override { return pNext(order, cursor); }
    int32_t nGetLinkCount() override { return 0; }
    ISqlLink* pNextLink(int32_t*) override { return nullptr; }
    ISqlJoinList* pGetJoins() override { return nullptr; }
    ISqlAssignment* pNextUpdateEntry(int32_t*) override { return nullptr; }
    ISqlAssignment* pNextInsertEntry(int32_t*) override { return nullptr; }

    // The version is written even when the caller is refused, so that a test can look at both
    // outcomes.
    int32_t bCheckCompatibility(int32_t, int32_t, int32_t* ownVersion) override {
        *ownVersion = version;
        return acceptsCaller;
    }
    IItemDescription* pGetHostItem(ISqlColumn* column) override {
        // The cast is unchecked: the column has to be one that this query gave out through
        // pNextColumn. The pointer returned is borrowed from the column's reference.
        return static_cast<FakeColumn*>(column)->item.Get();
    }
    ITableDescription* pGetTable(ISqlFile* file) override {
        return static_cast<FakeFile*>(file)->table.Get();
    }
    ITableDescription* pFindTable(const char16_t*) override { return nullptr; }
    // The query is its own result list, so the lists filled below serve both interfaces.
    ISqlResultList* pGetResultList() override { return this; }
    QueryKind eGetKind() override { return QueryKind::Select; }
    const char16_t* pszGetSqlText() override { return text.pszGetText(); }
    // The output buffer is left as the caller passed it.
    void ResolveName(const char16_t*, char16_t*) override {}
    const SqlReferenceList* pGetItemList() override { return nullptr; }
    const SqlReferenceList* pGetEmbeddedReferences() override { return nullptr; }
    ISqlNode* pGetWhereTree() override { return nullptr; }
    ISqlNode* pGetHavingTree() override { return nullptr; }
    int32_t nGetSelectListEnd() override { return 0; }
    int32_t nGetWhereStart() override { return 0; }
    int32_t nGetWhereEnd() override { return 0; }
    int32_t nGetGroupByEnd() override { return 0; }
    int32_t nGetHavingStart() override { return 0; }
    int32_t nGetHavingEnd() override { return 0; }
    int32_t nGetOrderByStart() override { return 0; }
    int32_t nGetOrderByEnd() override { return 0; }

    CWideString text;
    // Deques, because pNext hands out pointers to the elements, and adding at the end of a deque
    // leaves those valid; a growing vector would move them.
    std::deque<FakeFile> files;
    std::deque<FakeColumn> columns;
    // SelectAll leaves this empty; a test adds the entries itself, and they are all descending.
    std::deque<FakeDescendingSort> order;
    // Tests set these two to play a module that refuses its caller or reports another version.
    bool acceptsCaller = true;
    int32_t version = 36;
};

}  // namespace ov::test
