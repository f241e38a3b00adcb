/*
 * Tests the row cache and its shared variant: rows go in as records, are found by record id, read
 * back, replaced and deleted. The fixture has one table with a number and a memo, and Rows shows a
 * whole cache as text, such as "31a--2". Row refills the table's current record, and Rows reads
 * into that same record, so a row that is needed after the next call has to be cloned.
 */
#include "framework/record/record_cache.h"

#include "allocation_count.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/typed_value_buffer.h"
#include "test_table.h"

namespace ov::test {
namespace {

using namespace std::string_literals;

class RecordCache : public testing::Test {
protected:
    CRecord& Row(int number, const Value& memo = nullptr) { return table.Fill({number, memo}); }
    int nFind(const CRecordCache& where, int number) { return where.nFindRow(*Row(number).pGetId()); }
    void Add(std::initializer_list<int> numbers) {
        for (const int number : numbers)
            cache.nAddRow(&Row(number), nullptr);
    }
    // A deleted row shows as "-".
    std::string Rows(const CRecordCache& where) {
        std::string rows;
        for (int row = 0; row < where.nGetRowCount(); ++row) {
            if (where.bIsRowDeleted(row) || !where.bReadRow(table.Current(), row, nullptr))
                rows += "-";
            else
                rows += table.Text("n") + (table["m"].bHasValue(nullptr) ? table.Text("m") : "");
        }
        return rows;
    }

    const TestTable table{{{"n", ItemType::Int32}, {"m", ItemType::WideTextMemo}}};
    CRecordCache cache;
};

TEST_F(RecordCache, AllocatesByPageAndNotAtAllToReadOrFind) {
    constexpr int kRows = 20'000;
    const auto setNumber = [&](int number) { table["n"].bSetValue(CTypedValue(number), 0, nullptr); };
    const size_t atStart = nAllocationCount();
    for (int row = 0; row < kRows; ++row) {
        setNumber(row);
        cache.nAddRow(&table.Current(), nullptr);
    }
    EXPECT_LT(nAllocationCount() - atStart, kRows / 200U);

    // One search comes before the count is taken, so what a first search may set up is left out of
    // it.
    cache.nFindRow(*table.Current().pGetId());
    const size_t whenFull = nAllocationCount();
    for (int row = 0; row < kRows; ++row) {
        ASSERT_TRUE(cache.bReadRow(table.Current(), row, nullptr) &&
                    table.layout->bSaveCurrentRecord(nullptr));
        ASSERT_EQ(cache.nFindRow(*table.Current().pGetId()), row);
    }
    EXPECT_EQ(nAllocationCount(), whenFull);
}

TEST_F(RecordCache, MovesStepOverDeletedRows) {
    using enum ReadMode;
    Add({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(cache.nMoveRow(1, Next, 3), 4);
    EXPECT_EQ(cache.nMoveRow(0, Previous, 2), kNoRow);
    for (const int row : {0, 2, 5})
        cache.SetRowStatus(row, RowStatus::Deleted);
    // Rows 1, 3 and 4 are left, so the third from the end is 1. Positions beyond the six rows
    // count as live ones: from 3, the first step lands on 4, the second on 6, and the thousandth
    // on 1004.
    const std::tuple<int, ReadMode, int64_t, int64_t> moves[] = {
        {4, First, 1, 1},      {0, Last, 1, 4},
        {0, Last, 3, 1},       {1, Next, 1, 3},
        {4, Next, 1, 6},       {1, Previous, 1, kNoRow},
        {3, Next, 1000, 1004}, {3, Next, 0, 3},
        {8, Previous, 3, 4},   {4, Previous, INT64_MAX, kNoRow},
    };
    for (const auto& [start, mode, count, expected] : moves)
        EXPECT_EQ(cache.nMoveRow(start, mode, count), expected) << start << " by " << count;
    // A huge count must not overflow into a row inside the cache.
    EXPECT_GE(cache.nMoveRow(4, Next, INT64_MAX), cache.nGetRowCount());
}

TEST_F(RecordCache, IdsAndMemosFollowTheirRowsThroughChanges) {
    cache.nAddRow(&Row(1, "a"), nullptr);
    // Writing at row 3 of a one-row cache fills rows 1 and 2 with deleted ones. The insert at the
    // front then moves the 2 from row 3 to row 4, and its id must follow.
    cache.PutRecordAt(&Row(2), 3, nullptr);
    EXPECT_EQ(cache.nApplyChange(ChangeKind::Insert, Row(3), Row(3), true, nullptr), 0);
    EXPECT_EQ(Rows(cache), "31a--2");
    EXPECT_EQ(nFind(cache, 2), 4);

    const Ref<CRecord> before = Row(1, "a").pClone(kWholeRecord, nullptr);
    EXPECT_EQ(cache.nApplyChange(ChangeKind::Update, Row(4), *before, false, nullptr), 1);
    EXPECT_EQ(cache.nFindRow(*before->pGetId()), kNoRow);
    // This fills one deleted row and the next line removes the other, so no deleted row is left
    // and the 2 moves up to row 3.
    cache.ReplaceRow(3, &Row(5, "b"), nullptr);
    cache.DeleteRow(2);
    EXPECT_EQ(Rows(cache), "345b2");
    EXPECT_EQ(nFind(cache, 2), 3);
    EXPECT_EQ(cache.nGetDeletedCount(), 0);
}

// Only the cursor can tell what lies before the first row of a cache that it does not fill, beyond the last
// row of one that it has not finished filling, or at a row whose values are unknown.
TEST_F(RecordCache, OnlyTheCursorKnowsARowThatTheCacheCannotTell) {
    cache.PutRecordAt(&Row(1), 1, nullptr);  // row 0 is deleted, with no values
    const auto mustFetch = [&] {
        std::string rows;
        for (const int64_t row : {-1, 0, 1, 2})
            rows += cache.bMustFetch(row) ? 'F' : '.';
        return rows;
    };
    EXPECT_EQ(mustFetch(), "FF.F");
    cache.MarkComplete();
    EXPECT_EQ(mustFetch(), "FF.F") << "only an enabled cache is ever complete";
    // Once enabled, the cache has nothing before its row 0 to fetch. The earlier MarkComplete has
    // left no mark: row 2 must be fetched until the call is repeated.
    cache.SetEnabled(true);
    EXPECT_EQ(mustFetch(), ".F.F");
    cache.MarkComplete();
    EXPECT_EQ(mustFetch(), ".F..");
}

TEST_F(RecordCache, EqualRowsAreChangedOneAtATime) {
    Add({7, 7, 7});
    // Three rows share one id. Replacing the first must take only that row out of the search, so
    // that both others can still be found and marked.
    cache.ReplaceRow(0, &Row(8), nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(cache.nMarkDeletedById(*Row(7).pGetId()), kNoRow);
    EXPECT_EQ(Rows(cache), "8--");
}

TEST_F(RecordCache, ClearForgetsEvenTheShapeOfTheRows) {
    Add({1});
    cache.nAddRow(nullptr, nullptr);
    cache.Clear();
    EXPECT_EQ(cache.nGetDeletedCount(), 0);

    const TestTable wider({{"t", ItemType::WideText, 40}});
    cache.nAddRow(&wider.Fill({std::string(40, 'x')}), nullptr);
    CRecord read;
    ASSERT_TRUE(cache.bReadRow(read, 0, nullptr));
    EXPECT_TRUE(read.bEquals(wider.Current(), true));
}

TEST_F(RecordCache, ASharedRowIsReusedOnlyAfterItsLastUnpin) {
    CSharedRecordCache shared;
    const auto pin = [&](int number, const Value& memo) {
        const int row = shared.nPutRecord(Row(number, memo), nullptr);
        shared.Pin(row);
        return row;
    };
    EXPECT_EQ(pin(1, "old"), 0);
    EXPECT_EQ(pin(1, "old"), 0);
    EXPECT_EQ(shared.nUnpin(0), 1);
    EXPECT_EQ(pin(2, nullptr), 1);
    // With its last pin gone, row 0 can no longer be found and is given to the next record. The 3
    // is never pinned, but that does not free its row, so the 4 goes to a new one. PutRecordAt
    // leaves the shared rows as they are.
    EXPECT_EQ(shared.nUnpin(0), 0);
    EXPECT_EQ(shared.nFindRow(*Row(1, "old").pGetId()), kNoRow);
    EXPECT_EQ(shared.nPutRecord(Row(3), nullptr), 0);
    EXPECT_EQ(pin(4, nullptr), 2);
    shared.PutRecordAt(&Row(5), 9, nullptr);
    EXPECT_EQ(Rows(shared), "324");

    // Row 2 is free when the cache is cleared; the cleared cache must forget that and start again
    // at row 0.
    shared.nUnpin(2);
    shared.Clear();
    EXPECT_EQ(pin(6, nullptr), 0);
}

TEST_F(RecordCache, FindsAndRestoresValueIdsOfAnyLength) {
    const auto withId = [&](std::string_view id) {
        const Ref<CRecord> record = Row(0).pClone(RecordPart::Image, nullptr);
        record->SetId(MakeRef<CRecordIdValue>(
            pNewValueBufferHolding(*table.connection, nullptr, *Value::Binary(id).Typed(), nullptr)));
        return record;
    };
    // All but the last have the same hash.
    const std::string ids[] = {"A", "A\0"s, "A\0\0\0\0\0\0\0\0"s, "B"};
    cache.nAddRow(withId("").Get(), nullptr);
    cache.ReplaceRow(0, withId(ids[0]).Get(), nullptr);
    for (const std::string& id : std::span(ids).subspan(1))
        cache.nAddRow(withId(id).Get(), nullptr);

    CRecord read;
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cache.nFindRow(*withId(ids[row])->pGetId()), row);
        ASSERT_TRUE(cache.bReadRow(read, row, nullptr));
        EXPECT_TRUE(read.pGetId()->bEquals(*withId(ids[row])->pGetId()));
    }
    EXPECT_EQ(nFind(cache, 0), kNoRow);
    // Both results are sums of the bytes, 97 + 98 + 99 = 294 and 1 + 2 = 3. Trailing zeros add
    // nothing, so equal hashes do not mean equal ids.
    EXPECT_EQ(nHashBytes("abc"), 294U);
    EXPECT_EQ(nHashBytes("\1\0\0\0\2"s), 3U);
}

}  // namespace
}  // namespace ov::test
