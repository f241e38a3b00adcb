// Calls the tables as a host built by another compiler does: by number, and without our declarations. A
// position that has moved gives a wrong answer here; on 32 bits, a wrong count of arguments also unbalances
// the stack.
#pragma once

#include <cstring>

#include "shop.h"

namespace ov::testbed {

using Text = const char16_t*;
inline constexpr uintptr_t _ = 0;  // an argument that is not read

[[gnu::noinline]] inline const void* pStackMark() {
    return __builtin_frame_address(0);
}

struct Opaque {};

class Table {
public:
    Table(void* object) : m_object(object) {}
    void* Object() const { return m_object; }

    // A pointer to a plain member is its code's address and a zero, and has the calling convention of a
    // method.
    template <class Result = int32_t, class... Args>
    Result Call(int position, Args... args) const {
        void** table = nullptr;
        std::memcpy(&table, m_object, sizeof table);  // the arrays inside an error are not aligned
        const void* words[2] = {table[position], nullptr};
        Result (Opaque::*method)(Args...) = nullptr;
        std::memcpy(&method, words, sizeof method);
        const void* before = pStackMark();
        const Result result = (static_cast<Opaque*>(m_object)->*method)(args...);
        const void* after = pStackMark();
        EXPECT_EQ(before, after) << "position " << position << " takes other arguments";
        return result;
    }

    template <class... Args>
    Table Get(int position, Args... args) const {
        return Call<void*>(position, args...);
    }
    std::string TextAt(int position) const { return Narrow(Call<Text>(position)); }

    // Positions without arguments, and their answers.
    void Expect(std::initializer_list<std::pair<int, int32_t>> answers) const {
        for (const auto& [position, answer] : answers)
            EXPECT_EQ(Call(position), answer) << "position " << position;
    }
    void ExpectHead(int32_t kind, int32_t revision) const {
        Expect({{0, kind}, {1, revision}, {2, -1}, {3, -1}});
        Call(4);
    }
    template <class... Args>
    void CallEach(int first, int last, Args... args) const {
        for (int position = first; position <= last; ++position)
            Call(position, args...);
    }
    // Positions that answer 0 whatever they are given, each with its count of arguments.
    void ExpectInternal(std::initializer_list<std::pair<int, int>> positions) const {
        for (const auto& [position, count] : positions)
            EXPECT_EQ(CallWithJunk(position, count), 0) << "position " << position;
    }

private:
    template <class... Args>
    int32_t CallWithJunk(int position, int count, Args... args) const {
        if constexpr (sizeof...(Args) < 5) {
            if (count > 0)
                return CallWithJunk(position, count - 1, args..., uintptr_t{1});
        }
        return Call(position, args...);
    }

    void* m_object;
};

struct Positions : Shop {
    Positions() { EXPECT_EQ(d.Call(8, c), 1); }
    ~Positions() override { EXPECT_EQ(d.Call(9, c), 1); }

    const Table d = &driver;
    void* const c = connection.Get();
    HostFile hostFile;
    void* const h = &hostFile;
    Value value;
    CTypedValue* const v = value.Typed();
};

}  // namespace ov::testbed
