#include "foundation/containers/mem_btree.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

namespace ov {
namespace {

using Seek = CMemBTree::Seek;
using Move = CMemBTree::Move;

// Values are ordered by their bytes, so they are kept most significant first.
struct Pair {
    Pair(int keyNumber, int valueNumber)
        : key(keyNumber), value{static_cast<uint8_t>(valueNumber >> 8), static_cast<uint8_t>(valueNumber)} {}
    auto operator<=>(const Pair&) const = default;

    int32_t key;
    std::array<uint8_t, 2> value;
};

int32_t nKeyAt(const void* key) {
    int32_t number = 0;
    std::memcpy(&number, key, sizeof number);
    return number;
}

int nCompareKeys(const void* left, const void* right, size_t) {
    return nKeyAt(left) - nKeyAt(right);
}

// Does everything to the tree and to a sorted vector, and expects the same of both.
class TwinTrees {
public:
    TwinTrees(size_t order, int keys, int values, unsigned seed)
        : m_tree(sizeof(int32_t), 2, nCompareKeys, order), m_keys(keys), m_values(values), m_random(seed) {}

    void Build(int count) {
        for (int i = 0; i < count; ++i)
            m_model.push_back(AnyPair());
        std::ranges::sort(m_model);
        m_model.erase(std::unique(m_model.begin(), m_model.end()), m_model.end());
        std::string records;
        for (const Pair& pair : m_model)
            records.append(reinterpret_cast<const char*>(&pair), sizeof pair.key + sizeof pair.value);
        ASSERT_TRUE(m_tree.bBuild(records.data(), m_model.size()));
        m_cursor = m_model.size();
    }

    void Step(int insertsInTen) {
        if (nBelow(10) < insertsInTen)
            Insert(AnyPair());
        else if (nBelow(150) == 0)
            DeleteKey(AnyPair().key);
        else
            Delete(m_model.empty() || nBelow(8) == 0 ? AnyPair() : m_model[nBelow(nCount())]);
        CheckCursor();
        switch (nBelow(8)) {
            case 0: Find(AnyPair()); break;
            case 1: SeekKey(AnyPair().key, Flags<Seek>::FromBits(nBelow(4))); break;
            case 2: MoveBy(nBelow(7) - 3, Flags<Move>::FromBits(nBelow(8))); break;
            case 3: MoveBy(nBelow(401) - 200, Flags<Move>::FromBits(nBelow(8))); break;
            default: return;
        }
        CheckCursor();
    }

    void CheckAll() {
        for (m_cursor = 0; m_cursor < m_model.size(); ++m_cursor) {
            m_tree.MoveToIndex(m_cursor);
            CheckCursor();
        }
        m_tree.MoveEnd();
        std::vector<int32_t> expected;
        for (const size_t start : KeyStarts())
            expected.push_back(m_model[start].key);
        std::vector<int32_t> keys(m_tree.nGetKeyCount());
        ASSERT_EQ(keys.size(), expected.size());
        EXPECT_EQ(m_tree.nCopyKeys(keys.data()), keys.size());
        EXPECT_EQ(keys, expected);
    }

    int nCount() const { return static_cast<int>(m_model.size()); }

private:
    int nBelow(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }
    Pair AnyPair() { return {nBelow(m_keys), nBelow(m_values)}; }
    size_t nLowerBound(const Pair& pair) const {
        return std::lower_bound(m_model.begin(), m_model.end(), pair) - m_model.begin();
    }
    bool bHoldsAt(size_t place, const Pair& pair) const {
        return place < m_model.size() && m_model[place] == pair;
    }
    std::vector<size_t> KeyStarts() const {
        std::vector<size_t> starts;
        for (size_t i = 0; i < m_model.size(); ++i) {
            if (i == 0 || m_model[i].key != m_model[i - 1].key)
                starts.push_back(i);
        }
        return starts;
    }

    void Insert(const Pair& pair) {
        const size_t place = nLowerBound(pair);
        const bool isNew = !bHoldsAt(place, pair);
        ASSERT_EQ(m_tree.bInsert(&pair.key, &pair.value), isNew);
        if (isNew) {
            m_model.insert(m_model.begin() + place, pair);
            m_cursor += place <= m_cursor;
        }
    }

    void Erase(size_t place) {
        m_model.erase(m_model.begin() + place);
        m_cursor -= place < m_cursor;
    }

    void Delete(Pair pair) {
        const size_t place = nLowerBound(pair);
        ASSERT_EQ(m_tree.bDelete(&pair.key, &pair.value), bHoldsAt(place, pair));
        if (bHoldsAt(place, pair))
            Erase(place);
    }

    void DeleteKey(int32_t key) {
        const size_t first = nLowerBound({key, 0});
        size_t count = nLowerBound({key + 1, 0}) - first;
        ASSERT_EQ(m_tree.bDelete(&key), count > 0);
        while (count-- > 0)
            Erase(first);
    }

    void Find(const Pair& pair) {
        m_cursor = nLowerBound(pair);
        ASSERT_EQ(m_tree.bFind(&pair.key, &pair.value), bHoldsAt(m_cursor, pair));
    }

    void SeekKey(int32_t key, Flags<Seek> flags) {
        const size_t begin = nLowerBound({key, 0});
        const size_t end = nLowerBound({key + 1, 0});
        const size_t place = flags.bHas(Seek::Backward) ? end - 1 : begin;
        const bool lands = place < m_model.size() && (begin != end || !flags.bHas(Seek::Exact));
        ASSERT_EQ(m_tree.pSeek(&key, flags) != nullptr, lands);
        if (lands)
            m_cursor = place;
    }

    void MoveBy(int delta, Flags<Move> flags) {
        // The places that a step can reach; the one past the end is a place to start from in any case.
        std::vector<size_t> stops = KeyStarts();
        const bool byKeys = flags.bHas(Move::ByKeys);
        const int count = byKeys ? static_cast<int>(stops.size()) : nCount();
        stops.push_back(m_model.size());
        const auto from = static_cast<int>(
            byKeys ? std::upper_bound(stops.begin(), stops.end(), m_cursor) - stops.begin() - 1 : m_cursor);
        const int last = flags.bHas(Move::PastEnd) ? count : count - 1;
        const int steps = count == 0 ? 0 : std::clamp(delta, -from, std::max(last - from, 0));
        const bool succeeds = delta == 0 ? count > 0 && from <= last
                                         : steps == delta || (steps != 0 && flags.bHas(Move::Partial));
        int64_t moved = 0;
        ASSERT_EQ(m_tree.bMove(delta, &moved, flags), succeeds);
        ASSERT_EQ(moved, steps);
        if (succeeds && steps != 0)
            m_cursor = byKeys ? stops[from + steps] : from + steps;
    }

    void CheckCursor() {
        ASSERT_EQ(m_tree.nCount(), m_model.size());
        ASSERT_EQ(m_tree.nGetPosition(), m_cursor);
        ASSERT_EQ(m_tree.pGetValue() == nullptr, m_cursor == m_model.size());
        if (m_cursor == m_model.size())
            return;
        const Pair& pair = m_model[m_cursor];
        ASSERT_EQ(nKeyAt(m_tree.pGetKey()), pair.key);
        ASSERT_EQ(std::memcmp(m_tree.pGetValue(), &pair.value, sizeof pair.value), 0);
        ASSERT_EQ(m_tree.nGetValueCount(), nLowerBound({pair.key + 1, 0}) - nLowerBound({pair.key, 0}));
    }

    CMemBTree m_tree;
    std::vector<Pair> m_model;
    size_t m_cursor = 0;
    const int m_keys;
    const int m_values;
    std::mt19937 m_random;
};

TEST(MemBTree, AgreesWithASortedVectorUnderRandomOperations) {
    // Many keys make the tree deep; few keys take their lists through every size and into nested trees.
    const struct {
        size_t order;
        int keys, values, built;
    } shapes[] = {{4, 3000, 2, 0}, {5, 200, 40, 300}, {0, 5000, 3, 900}, {4, 6, 400, 0}, {0, 12, 110, 700}};
    unsigned seed = 1;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(seed);
        TwinTrees twins(shape.order, shape.keys, shape.values, seed++);
        twins.Build(shape.built);
        for (int round = 0; round < 2; ++round) {
            for (const int insertsInTen : {9, 5}) {
                for (int step = 0; step < 1200 && !HasFailure(); ++step)
                    twins.Step(insertsInTen);
                twins.CheckAll();
            }
            while (twins.nCount() > 0 && !HasFailure())
                twins.Step(1);
            ASSERT_FALSE(HasFailure());
        }
    }
}

TEST(MemBTree, ABuildWithARepeatedKeyLeavesASetEmptyAndUsable) {
    CMemBTree set(1, 0);
    EXPECT_FALSE(set.bBuild("abbc", 4));
    EXPECT_EQ(set.nCount(), 0U);
    EXPECT_TRUE(set.bBuild("abc", 3));
    EXPECT_FALSE(set.bInsert("b"));
    EXPECT_TRUE(set.bFind("c"));
    EXPECT_EQ(set.nGetPosition(), 2U);
}

TEST(NodePool, ReusesTheLastFreedNodeAndGivesEmptyPagesBack) {
    CNodePool pool(100);
    std::vector<char*> nodes(200);
    std::ranges::generate(nodes, [&] { return pool.pAlloc(); });
    EXPECT_EQ(pool.nGetPageCount(), 6U);
    pool.Free(nodes[7]);
    EXPECT_EQ(pool.pAlloc(), nodes[7]);
    for (char* node : nodes)
        pool.Free(node);
    EXPECT_EQ(pool.nGetPageCount(), 1U);
}

}  // namespace
}  // namespace ov
