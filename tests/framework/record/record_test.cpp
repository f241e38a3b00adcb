#include "framework/record/record.h"

#include "test_table.h"

namespace ov::test {
namespace {

using enum ItemType;

// A record that already has every part is overwritten in place, a new one gets its parts: either way the copy
// must be the source's row, its status, its refusals and its memos, with an ID that follows the copy.
TEST(Record, AWholeCopyIsTheSameIntoARecordWithItsPartsAndIntoANewOne) {
    for (const bool withMemo : {false, true}) {
        std::vector<ItemDeclaration> items = {{"n", Int8}, {"t", WideText, 4}};
        if (withMemo)
            items.push_back({"m", WideTextMemo});
        const TestTable table(items);
        const auto row = [&](int number, const char* text) {
            std::vector<Value> values = {number, text};
            if (withMemo)
                values.emplace_back(text);
            return values;
        };
        const IItemDescription& number = table["n"].GetDescription();
        CRecord& saved = *table.layout->pGetSavedRecord();
        const auto refuse = [&](CRecord& record) {
            record.pGetImage()->WriteValue(&number, *Value(1000).Typed(), 0);
            ASSERT_NE(record.pGetImage()->pGetRefusedValue(), nullptr);
        };

        for (const bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << "memo " << withMemo << ", refused " << refused);
            // The saved record holds another row, with a refusal that only a copy of one may keep.
            table.Fill(row(2, "old"));
            ASSERT_TRUE(table.layout->bSaveCurrentRecord(nullptr));
            refuse(saved);
            CRecord& source = table.Fill(row(1, "new"));
            source.SetStatus(RowStatus::Deleted);
            if (refused)
                refuse(source);

            const Ref<CRecord> fresh = MakeRef<CRecord>();
            for (CRecord* copy : {&saved, fresh.Get()}) {
                ASSERT_TRUE(copy->bCopyFrom(source, kWholeRecord, nullptr));
                EXPECT_EQ(copy->pGetImage()->Bytes(), source.pGetImage()->Bytes());
                EXPECT_TRUE(copy->bEquals(source, true));
                EXPECT_EQ(copy->eGetStatus(), RowStatus::Deleted);
                EXPECT_EQ(copy->pGetImage()->pGetRefusedValue() != nullptr, refused);
                EXPECT_TRUE(copy->pGetId()->bEquals(*source.pGetId()));

                // The ID tells the copy's values, not those of the record that it was copied from.
                copy->pGetImage()->WriteValue(&number, *Value(3).Typed(), 0);
                EXPECT_TRUE(copy->pGetId()->bEquals(CRecordIdBytes(*copy)));
                EXPECT_FALSE(copy->pGetId()->bEquals(*source.pGetId()));
            }
            source.SetStatus(RowStatus::Live);
        }
    }
}

}  // namespace
}  // namespace ov::test
