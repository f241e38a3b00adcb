/*
 * Checks the order in which a cache index visits rows, how it starts from a sought value, and how
 * it follows changes. Indexed fills a cache, builds the index over it and writes each walk as a
 * string of row numbers, so a wrong order shows at once. Most walks run on both a number key and a
 * memo key, with the same answers expected. The index works from the shared search value and
 * cache, so a change goes to the cache first and is then reported to the index.
 */
#include "framework/index/cache_index.h"

#include "../record/test_table.h"
#include "framework/filter/search_value.h"
#include "framework/record/record_cache.h"

namespace ov::test {
namespace {

using namespace std::string_literals;
using enum ReadMode;

// A cache with one row for each value of "k", whose row numbers are the digits of the answers.
class Indexed {
public:
    Indexed(const ItemDeclaration& key, const std::vector<Value>& values, const char* indexed = "k",
            DatabaseKind kind = DatabaseKind::Sqlite)
        : table({key, {"n", ItemType::Int8}, {.name = "both", .components = {"k", "n"}}}, kind),
          index(MakeRef<CCacheIndex>(search, *cache, table[indexed])),
          m_key(table[indexed]) {
        // Row r gets n = -r, so among equal values of k the composite key runs against the row
        // numbers.
        for (const Value& value : values)
            cache->nAddRow(&table.Fill({value, -cache->nGetRowCount()}), nullptr);
        EXPECT_TRUE(index->bBuild(nullptr));
    }

    std::string Walk(ReadMode start = First) const {
        std::string rows;
        // Row numbers are joined without a separator, so a test must stay below ten rows to be
        // readable.
        for (int row = index->nMove(start, 1); row != kNoRow;
             row = index->nMove(start == First ? Next : Previous, 1))
            rows += std::to_string(row);
        return rows;
    }

    std::string WalkFrom(const Value& value, ReadMode start) {
        search.Set(m_key.GetDescription(), *value.Typed(), Match::Exact);
        const std::string rows = Walk(start);
        // Cleared again, so that the next plain walk starts from an end and not from this value.
        search.Clear();
        return rows;
    }

    // As a record source does it: the saved record is the row as it was.
    void Change(ChangeKind kind, int row, const Value& value = nullptr) const {
        cache->bReadRow(table.Current(), row, nullptr);
        table.layout->bSaveCurrentRecord(nullptr);
        table.Fill({value});
        // An insertion takes the row passed in as its model and gets a new number, so the index
        // must be told the number returned here.
        row = cache->nApplyChange(kind, table.Current(), *table.layout->pGetSavedRecord(), false, nullptr);
        index->OnRowChanged(kind, row);
    }

    const TestTable table;
    // Declared before the index, which is constructed with it and the cache.
    CSearchValue search;
    const Ref<CRecordCache> cache = MakeRef<CRecordCache>();
    const Ref<CCacheIndex> index;

private:
    const CDataItem& m_key;
};

// Both kinds of index, with values that they order alike.
class CacheIndex : public testing::TestWithParam<ItemDeclaration> {
protected:
    Indexed rows{GetParam(), {"4", "2", "6", "2", nullptr}};
};

INSTANTIATE_TEST_SUITE_P(, CacheIndex,
                         testing::Values(ItemDeclaration{"k", ItemType::Int32},
                                         ItemDeclaration{"k", ItemType::TextMemo}),
                         [](const auto& test) { return test.index == 0 ? "Tree" : "Memo"; });

TEST_P(CacheIndex, WalksFromEitherEndOrFromTheValueSought) {
    // The NULL of row 4 comes first, then rows 1 and 3 with 2, row 0 with 4 and row 2 with 6.
    EXPECT_EQ(rows.Walk(First), "41302");
    EXPECT_EQ(rows.Walk(Last), "20314");
    EXPECT_EQ(rows.WalkFrom("2", First), "1302");
    EXPECT_EQ(rows.WalkFrom("2", Last), "314");
    // 5 is absent: going forward starts at the next higher value, 6, and going back at the next
    // lower, 4.
    EXPECT_EQ(rows.WalkFrom("5", First), "2");
    EXPECT_EQ(rows.WalkFrom("5", Last), "0314");
    EXPECT_EQ(rows.WalkFrom("7", First), "");

    EXPECT_EQ(rows.index->nMove(First, 3), 3);
    // A move past the end finds no row but keeps the place: row 3 is third, position 2 counted
    // from zero.
    EXPECT_EQ(rows.index->nMove(Next, INT64_MAX), kNoRow);
    EXPECT_EQ(rows.index->nGetPosition(), 2);
}

TEST_P(CacheIndex, FollowsWritesAndKeepsItsPlace) {
    ASSERT_EQ(rows.index->nMove(Last, 2), 0);
    rows.Change(ChangeKind::Insert, 0, "1");
    rows.Change(ChangeKind::Update, 2, "3");
    rows.Change(ChangeKind::Update, 0, "4");
    EXPECT_EQ(rows.index->nGetCurrentRow(), 0);
    EXPECT_EQ(rows.Walk(), "451320");

    // The third row is deleted twice, first row 1, then row 3. Although no row is current
    // afterwards, the index still knows the gap and steps to the neighbour on either side.
    for (const auto& [step, neighbour] : {std::pair{Next, 3}, {Previous, 5}}) {
        rows.Change(ChangeKind::Delete, rows.index->nMove(First, 3));
        EXPECT_EQ(rows.index->nGetCurrentRow(), kNoRow);
        EXPECT_EQ(rows.index->nMove(step, 1), neighbour);
    }
    EXPECT_EQ(rows.Walk(), "4520");
}

TEST_P(CacheIndex, LocatesARecordAmongThoseWithItsKey) {
    // Both rows 1 and 3 have 2 as their key; n = -3 singles out row 3. Below, a given row number
    // decides instead.
    CRecord& record = rows.table.Fill({"2", -3});
    EXPECT_TRUE(rows.index->bSeek(kNoRow, record, 0));
    EXPECT_EQ(rows.index->nGetCurrentRow(), 3);
    EXPECT_FALSE(rows.index->bSeek(kNoRow, record, 1));
    EXPECT_TRUE(rows.index->bSeek(1, record, 0));
    EXPECT_EQ(rows.index->nGetCurrentRow(), 1);
    EXPECT_FALSE(rows.index->bSeek(kNoRow, rows.table.Fill({"3"}), 0));
    // The failed search for 3 still leaves the index on the next higher key, the 4 of row 0.
    EXPECT_EQ(rows.index->nGetCurrentRow(), 0);
}

TEST_P(CacheIndex, PutsNullWhereTheDatabaseSortsIt) {
    Indexed last(GetParam(), {"4", "2", "6", "2", nullptr}, "k", DatabaseKind::PostgreSql);
    EXPECT_EQ(last.Walk(First), "13024");
    EXPECT_EQ(last.WalkFrom("6", First), "24");
    EXPECT_EQ(last.WalkFrom("5", Last), "031");
    last.Change(ChangeKind::Update, 4, "5");
    last.Change(ChangeKind::Update, 1, nullptr);
    EXPECT_EQ(last.Walk(Last), "12403");
}

// NULL is no zero: it sorts before or after every value, and so does each component that is NULL.
TEST(CacheIndexOrder, PutsNullBeforeOrAfterEveryValue) {
    const struct {
        DatabaseKind kind;
        std::string alone, inComposite;
    } cases[] = {
        {DatabaseKind::Sqlite, "102", "2310"},
        {DatabaseKind::SqlServer, "102", "2310"},
        {DatabaseKind::PostgreSql, "021", "3102"},
        {DatabaseKind::Oracle, "021", "3102"},
    };
    for (const auto& [kind, alone, inComposite] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        // If NULL were read as zero, row 1 would come after the -1 of row 0 in the first
        // databases.
        EXPECT_EQ(Indexed({"k", ItemType::Int32}, {-1, nullptr, 0}, "k", kind).Walk(), alone);
        EXPECT_EQ(Indexed({"k", ItemType::Int32}, {0, 0, nullptr, -1}, "both", kind).Walk(), inComposite);
    }
}

TEST(CacheIndexOrder, OfAKeyDeclaredDescendingRunsFromItsHighestValue) {
    for (const ItemType type : {ItemType::Int32, ItemType::TextMemo}) {
        Indexed rows({"k", type, 0, {KeyFlag::Duplicates, KeyFlag::Descending}}, {"4", "2", "6", "2"});
        // The values run downwards, but equal ones keep their row order: 1 before 3.
        EXPECT_EQ(rows.Walk(First), "2013") << static_cast<int>(type);
        EXPECT_EQ(rows.WalkFrom("2", First), "13");
        EXPECT_EQ(rows.WalkFrom("5", First), "013");
        EXPECT_EQ(rows.WalkFrom("5", Last), "2");
    }
}

TEST(CacheIndexOrder, IsThatOfTheValuesAndOfEachComponentInTurn) {
    EXPECT_EQ(Indexed({"k", ItemType::Double}, {1.5, -1.0, 0.0, -2.0}).Walk(), "3120");
    // Compared as text, 10 would come before 9.99.
    EXPECT_EQ(Indexed({"k", ItemType::Decimal, 20, {}, 2}, {"10", "-0.01", "9.99"}).Walk(), "120");
    EXPECT_EQ(Indexed({"k", ItemType::Date}, {"20240101", "19991231", nullptr}).Walk(), "210");

    // In memory 256 is the bytes 0 and 1, which a plain byte comparison would put below 1, and -1
    // above both.
    Indexed composite({"k", ItemType::Int16}, {256, -1, 256, 1}, "both");
    EXPECT_EQ(composite.Walk(), "1320");
    EXPECT_EQ(composite.WalkFrom(Value::Binary("\0\1"s), First), "20");
    EXPECT_EQ(composite.WalkFrom(Value::Binary("\0\1"s), Last), "0231");
    // The third byte is n = -1, which lies between the -2 of row 2 and the 0 of row 0, so the walk
    // starts at row 0.
    EXPECT_EQ(composite.WalkFrom(Value::Binary("\0\1\xFF"s), First), "0");
}

}  // namespace
}  // namespace ov::test
