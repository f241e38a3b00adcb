#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ov {

// Size class k has this many buckets and half as many nodes.
inline constexpr std::array<uint32_t, 29> kHashPrimes{
    17,        53,        97,         193,        389,       769,      1543,      3079,
    6151,      12289,     24593,      49157,      98317,     196613,   393241,    786433,
    1572869,   3145739,   6291469,    12582917,   25165843,  50331653, 100663319, 201326611,
    402653189, 805306457, 1610612741, 3221225473, 4294967291};

// For keys that are pointers, numbers or enumerators.
struct IdentityHashing {
    template <class Key>
    static uint32_t nHash(Key key) {
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
        else
            return static_cast<uint32_t>(key);
    }
    template <class Key>
    static bool bEqual(Key wanted, std::type_identity_t<Key> stored) {
        return wanted == stored;
    }
};

// A hash table whose entries live in one array, so that none is allocated by itself. `Hashing` supplies
// nHash(key) and bEqual(wanted, stored). Equal keys may be inserted; the latest is found first.
//
// A loop over the table visits the entries in array order. It may remove any entry: the table does not
// shrink while a loop runs. Inserting and removing end the life of references to entries.
template <class Key, class Value, class Hashing = IdentityHashing>
class CHashTable {
public:
    struct Entry {
        Key key{};
        Value value{};
    };

    class Iterator {
    public:
        explicit Iterator(const CHashTable& table) : m_table(table) {
            ++m_table.m_runningLoops;
            SkipFree();
        }
        Iterator(const Iterator&) = delete;
        Iterator& operator=(const Iterator&) = delete;
        ~Iterator() { --m_table.m_runningLoops; }

        const Entry& operator*() const { return m_table.m_nodes[m_index].entry; }
        void operator++() {
            ++m_index;
            SkipFree();
        }
        bool operator==(std::default_sentinel_t) const { return m_index >= m_table.m_nodes.size(); }

    private:
        void SkipFree() {
            while (m_index < m_table.m_nodes.size() && !m_table.m_nodes[m_index].used)
                ++m_index;
        }

        const CHashTable& m_table;
        size_t m_index = 0;
    };

    CHashTable() { Resize(0); }

    size_t nGetCount() const { return m_count; }
    bool bIsEmpty() const { return m_count == 0; }
    size_t nBucketCount() const { return m_buckets.size(); }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    // Throws std::bad_alloc, with the table unchanged, when it cannot grow.
    void Insert(Key key, Value value) {
        const uint32_t hash = Hashing::nHash(key);
        if (m_firstFree == kNone)
            Resize(m_sizeClass + 1);
        const uint32_t index = m_firstFree;
        m_firstFree = m_nodes[index].next;
        m_nodes[index] = {{std::move(key), std::move(value)}, hash, kNone, true};
        Link(index);
        ++m_count;
    }

    // The first entry of the key whose value passes the test.
    template <class Wanted, class Test>
    const Entry* pFindEntry(const Wanted& key, Test test) const {
        const uint32_t index = nFindNode(key, test);
        return index == kNone ? nullptr : &m_nodes[index].entry;
    }
    template <class Wanted>
    const Entry* pFindEntry(const Wanted& key) const {
        return pFindEntry(key, bAnyValue);
    }
    template <class Wanted>
    const Value* pFindValue(const Wanted& key) const {
        const Entry* entry = pFindEntry(key);
        return entry ? &entry->value : nullptr;
    }
    template <class Wanted>
    Value* pFindValue(const Wanted& key) {
        return const_cast<Value*>(std::as_const(*this).pFindValue(key));
    }

    // Takes the entry out and hands it over, so that it is destroyed once the table is whole again.
    template <class Wanted, class Test>
    std::optional<Entry> Take(const Wanted& key, Test test) {
        const uint32_t index = nFindNode(key, test);
        if (index == kNone)
            return std::nullopt;
        Entry entry = Unlink(index);
        ShrinkIfSparse();
        return entry;
    }
    template <class Wanted>
    std::optional<Entry> Take(const Wanted& key) {
        return Take(key, bAnyValue);
    }
    template <class Wanted>
    bool bRemove(const Wanted& key) {
        return Take(key).has_value();
    }

    // Neither shrinks the table.
    template <class Test>
    void RemoveIf(Test test) {
        const Iterator keepsPositions(*this);
        for (uint32_t index = 0; index < m_nodes.size(); ++index) {
            if (m_nodes[index].used && test(std::as_const(m_nodes[index].entry)))
                Unlink(index);
        }
    }
    void RemoveAll() {
        RemoveIf([](const Entry&) { return true; });
    }

    // Starts again with room for that many entries. An empty table is left as it is.
    void Reset(size_t room = 0) {
        if (bIsEmpty())
            return;
        RemoveAll();
        size_t sizeClass = 0;
        while (room > nNodesOf(sizeClass) && sizeClass + 1 < kHashPrimes.size())
            ++sizeClass;
        m_nodes.clear();
        Resize(sizeClass);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Node {
        Entry entry;
        uint32_t hash = 0;
        uint32_t next = kNone;  // in its bucket, or among the free nodes
        bool used = false;
    };

    static bool bAnyValue(const Value&) { return true; }
    static size_t nNodesOf(size_t sizeClass) { return kHashPrimes.at(sizeClass) / 2; }
    size_t nBucketOf(uint32_t hash) const { return hash % static_cast<uint32_t>(m_buckets.size()); }

    template <class Wanted, class Test>
    uint32_t nFindNode(const Wanted& key, Test test) const {
        if (bIsEmpty())
            return kNone;
        const uint32_t hash = Hashing::nHash(key);
        for (uint32_t index = m_buckets[nBucketOf(hash)]; index != kNone; index = m_nodes[index].next) {
            const Node& node = m_nodes[index];
            if (node.hash == hash && Hashing::bEqual(key, node.entry.key) && test(node.entry.value))
                return index;
        }
        return kNone;
    }

    void Link(uint32_t index) {
        m_nodes[index].next = std::exchange(m_buckets[nBucketOf(m_nodes[index].hash)], index);
    }

    void MarkFree(uint32_t index) {
        m_nodes[index].used = false;
        m_nodes[index].next = std::exchange(m_firstFree, index);
    }

    Entry Unlink(uint32_t index) {
        uint32_t* link = &m_buckets[nBucketOf(m_nodes[index].hash)];
        while (*link != index)
            link = &m_nodes[*link].next;
        *link = m_nodes[index].next;
        MarkFree(index);
        --m_count;
        return std::exchange(m_nodes[index].entry, {});
    }

    void ShrinkIfSparse() {
        if (m_runningLoops > 0 || m_sizeClass == 0 || m_count >= kHashPrimes[m_sizeClass - 1] / 4)
            return;
        size_t sizeClass = m_sizeClass - 1;
        while (sizeClass > 0 && m_count < nNodesOf(sizeClass - 1))
            --sizeClass;
        Resize(sizeClass);
    }

    // Entries keep their places. Those beyond the new end move, last first, into the lowest free ones.
    void Resize(size_t sizeClass) {
        std::vector<Node> nodes(nNodesOf(sizeClass));
        std::vector<uint32_t> buckets(kHashPrimes[sizeClass], kNone);
        const bool shrinks = nodes.size() < m_nodes.size();
        std::move(m_nodes.begin(), m_nodes.begin() + std::min(nodes.size(), m_nodes.size()), nodes.begin());
        auto place = nodes.begin();
        for (size_t index = m_nodes.size(); index > nodes.size(); --index) {
            if (!m_nodes[index - 1].used)
                continue;
            place = std::find_if(place, nodes.end(), [](const Node& node) { return !node.used; });
            *place = std::move(m_nodes[index - 1]);
        }
        m_nodes = std::move(nodes);
        m_buckets = std::move(buckets);
        m_sizeClass = sizeClass;
        Rehash(shrinks);
    }

    void Rehash(bool fillFromEnd) {
        const auto count = static_cast<uint32_t>(m_nodes.size());
        m_firstFree = kNone;
        for (uint32_t index = 0; index < count; ++index) {
            if (m_nodes[index].used)
                Link(index);
            const uint32_t candidate = fillFromEnd ? index : count - 1 - index;
            if (!m_nodes[candidate].used)
                MarkFree(candidate);
        }
    }

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_buckets;
    uint32_t m_firstFree = kNone;
    size_t m_count = 0;
    size_t m_sizeClass = 0;
    mutable int32_t m_runningLoops = 0;
};

}  // namespace ov
