#include <gmock/gmock.h>

#include <map>
#include <random>
#include <vector>

#include "foundation/containers/keyed_object_map.h"
#include "foundation/containers/owning_array.h"
#include "foundation/containers/wide_string_array.h"
#include "foundation/ref_object.h"

namespace ov {
namespace {

using testing::ElementsAre;

// Writes its number into a list when it is destroyed.
struct Traced : CRefObject {
    Traced(std::vector<int32_t>& list, int32_t id) : destroyed(list), number(id) {}
    ~Traced() override { destroyed.push_back(number); }

    std::vector<int32_t>& destroyed;
    int32_t number;
};

TEST(RefObject, LivesWhileEitherSideHoldsIt) {
    std::vector<int32_t> destroyed;
    Ref<Traced> held = MakeRef<Traced>(destroyed, 1);
    Traced* const object = held.Get();
    object->RetainForHost();
    held.Reset();
    EXPECT_EQ(object->nRelease(), 0);
    EXPECT_TRUE(destroyed.empty());
    object->nReleaseForHost();
    EXPECT_THAT(destroyed, ElementsAre(1));
}

TEST(DynArray, GrowsByItsStepAndByTwentyOnceLong) {
    CDynArray<int32_t> array(1);
    for (int32_t element = 0; element < 101; ++element)
        array.Add(element);
    EXPECT_EQ(array.nCapacity(), 101U);
    array.InsertAt(array[100], 0);
    EXPECT_EQ(array.nCapacity(), 121U);
    EXPECT_EQ(array[0], 100);
}

TEST(DynArray, AFailedGrowthKeepsTheContents) {
    CDynArray<int32_t> array(SIZE_MAX / 2);
    array.Fill(7, 2);
    EXPECT_FALSE(array.bGrow());
    EXPECT_THROW(array.Add(8), std::bad_alloc);
    EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(7, 7));
}

TEST(OwningArray, ReleasesFromTheLastToTheFirst) {
    std::vector<int32_t> destroyed;
    {
        COwningArray<Traced> array;
        for (const int32_t number : {1, 2, 3})
            array.Add(MakeRef<Traced>(destroyed, number));
        array.InsertAt(nullptr, 1);
    }
    EXPECT_THAT(destroyed, ElementsAre(3, 2, 1));
}

TEST(WideStringArray, SplitsSortsFindsAndJoins) {
    CWideStringArray array;
    array.SplitText(u"b;C;a;", u";");
    EXPECT_EQ(array.nFind(u"c", CWideStringArray::Case::Ignored), 1U);
    EXPECT_EQ(array.nFind(u"c", CWideStringArray::Case::Counts), kNotFound);
    array.SortDescending();
    EXPECT_EQ(array.Join(u","), u"b,a,C,");
    EXPECT_EQ(SortLines(u"b\r\nC\r\na"), u"a\r\nb\r\nC");
}

TEST(WideStringArray, AddsCopiesOfOneTextOrOfAWholeArray) {
    CWideStringArray array;
    array.AddTextRepeated(u"a", 2);
    array.AddTextRepeated(u"never", 0);
    array.AddAll(array);
    EXPECT_EQ(array.Join(u","), u"a,a,a,a");
}

TEST(HashTable, ChangesSizeOnlyAtItsThresholds) {
    CHashTable<int32_t, int32_t> table;
    for (int32_t key = 1; key <= 9; ++key) {
        EXPECT_EQ(table.nBucketCount(), 17U);
        table.Insert(key, key);
    }
    for (int32_t key = 1; key <= 6; ++key) {
        EXPECT_EQ(table.nBucketCount(), 53U);
        table.bRemove(key);
    }
    EXPECT_EQ(table.nBucketCount(), 17U);
}

TEST(HashTable, AgreesWithAnOrderedMap) {
    std::mt19937 random(1);
    CHashTable<uint32_t, uint32_t> table;
    std::map<uint32_t, uint32_t> model;
    for (uint32_t step = 0; step < 40000; ++step) {
        const uint32_t key = random() % 700;
        const bool filling = step / 5000 % 2 == 0;
        if (random() % 50 < (filling ? 40U : 1U) && model.emplace(key, step).second) {
            table.Insert(key, step);
        } else if (!filling || step % 3 == 0) {
            ASSERT_EQ(table.bRemove(key), model.erase(key) == 1);
        }
        const uint32_t* found = table.pFindValue(key);
        ASSERT_EQ(found ? *found : UINT32_MAX, model.contains(key) ? model[key] : UINT32_MAX);
    }
    // A loop that removes as it goes still meets every entry.
    std::map<uint32_t, uint32_t> seen;
    for (const auto [key, value] : table) {
        seen[key] = value;
        table.bRemove(key);
    }
    EXPECT_EQ(seen, model);
}

TEST(KeyedObjectMap, IgnoresCaseAndForgetsARemovedHit) {
    std::vector<int32_t> destroyed;
    CKeyedObjectMap<Traced> map;
    map.Add(u"été", MakeRef<Traced>(destroyed, 1));
    const Traced* const older = map.pFind(u"ETE").Get();
    ASSERT_NE(older, nullptr);
    map.Add(u"Ete", MakeRef<Traced>(destroyed, 2));
    EXPECT_EQ(map.pFind(u"ete")->number, 2);

    EXPECT_TRUE(map.bRemove(u"ete", older));
    EXPECT_EQ(map.pFind(u"ete")->number, 2);
    EXPECT_TRUE(map.bRemove(u"ETE"));
    EXPECT_FALSE(map.pFind(u"ete"));
    EXPECT_THAT(destroyed, ElementsAre(1, 2));
}

}  // namespace
}  // namespace ov
