// The two objects whose classes the host shares with the module: it calls them by position, and reads their
// fields.
#include "positions.h"

namespace ov::testbed {
namespace {

template <class T>
T FieldAt(const void* object, size_t offset) {
    T field;
    std::memcpy(&field, static_cast<const char*>(object) + offset, sizeof field);
    return field;
}

struct ErrorObject : Positions {
    // The fields are packed: the table, three 32-bit numbers, then the user message.
    static constexpr size_t kWord = sizeof(void*);
    static constexpr size_t kArray = 2 * kWord + 16;
    static constexpr size_t kCount = kWord;
    static constexpr size_t kLevel = kWord + 4;
    static constexpr size_t kId = kWord + 8;
    static constexpr size_t kMessage = kWord + 12;
    static constexpr size_t kDebugInfo = kMessage + kWord;
    static constexpr size_t kMessageIds = kMessage + 5 * kWord + 5;
    static constexpr size_t kNested = kMessageIds + 2 * kArray + 8 + 2 * kWord;
    static constexpr size_t kModule = kNested + 2 * kWord;

    ErrorObject() { EXPECT_EQ(d.Call(31, _, _, _, u"part", _, _, _), 0); }
    ~ErrorObject() override { spareContext.Call(17, 1); }

    static std::string MessageOf(const Table& object) {
        return Narrow(FieldAt<Text>(object.Object(), kMessage));
    }

    const Table error = d.Get(11).Get(10);
    const Table spareContext = d.Get(52);
    const Table spare = spareContext.Get(10);
};

TEST_F(ErrorObject, FieldsLieWhereTheHostReadsThem) {
    const void* const object = error.Object();
    EXPECT_EQ(FieldAt<int32_t>(object, kLevel), d.Get(11).Call(11));
    EXPECT_EQ(FieldAt<int32_t>(object, kId), 8);
    EXPECT_THAT(Narrow(FieldAt<Text>(object, kDebugInfo)), testing::HasSubstr("IEOVOLDB=5.7"));
    EXPECT_EQ(FieldAt<int32_t>(object, kMessageIds + kWord + 4), 1);
    EXPECT_EQ(*FieldAt<const uint32_t*>(object, kMessageIds + kWord + 16), 28437U);
    EXPECT_EQ(FieldAt<int32_t>(object, kModule), 17);
}

TEST_F(ErrorObject, Texts) {
    Text field = nullptr;
    EXPECT_EQ(Narrow(error.Call<Text>(2, &field, u"one")), "one");
    EXPECT_EQ(Narrow(error.Call<Text>(3, &field, 100)), "one");
    EXPECT_EQ(Narrow(error.Call<Text>(4, &field, u"two")), "two");
    EXPECT_EQ(Narrow(error.Call<Text>(5, &field, u"fold")), "twofold");
    EXPECT_EQ(Narrow(field), "twofold");
    error.Call(6, &field);
    EXPECT_EQ(field, nullptr);
}

TEST_F(ErrorObject, CopiesAndNesting) {
    const std::string message = MessageOf(error);
    spare.Call(9, error.Object());
    EXPECT_EQ(MessageOf(spare), message);
    error.Call(7, spare.Object(), 0, 1);
    error.Call(7, spare.Object(), 1, 1);
    EXPECT_EQ(FieldAt<int32_t>(spare.Object(), kLevel), 1);
    EXPECT_EQ(MessageOf(error), message);

    // The host takes both out of the list, and ends them in the two ways there are.
    char* const list = FieldAt<char*>(error.Object(), kNested);
    ASSERT_EQ(FieldAt<int32_t>(list, kWord + 4), 2);
    void* const* const nested = FieldAt<void* const*>(list, kWord + 16);
    std::memset(list + kWord + 4, 0, 4);
    EXPECT_EQ(MessageOf(nested[1]), message);
    const int32_t two = 2;
    std::memcpy(static_cast<char*>(nested[0]) + kCount, &two, sizeof two);
    Table(nested[0]).Expect({{1, 1}, {1, 0}});
    Table(nested[1]).Call(0, 1);
    error.Call(8);
    EXPECT_EQ(FieldAt<void*>(error.Object(), kNested), nullptr);
}

TEST_F(ErrorObject, Arrays) {
    const Table ids = static_cast<char*>(spare.Object()) + kMessageIds;
    const auto nCount = [&] { return FieldAt<int32_t>(ids.Object(), kWord + 4); };
    const auto nCapacity = [&] { return FieldAt<int32_t>(ids.Object(), kWord + 8); };
    const uint32_t id = 7;
    ids.Call(2, &id, 3);
    EXPECT_EQ(nCount(), 3);
    ids.Call(4, &id, 2);
    EXPECT_NE(ids.Call(0), 0);
    EXPECT_GT(nCapacity(), nCount());
    ids.Call(3);
    EXPECT_EQ(nCapacity(), 2);
}

struct ValueObject : Positions {
    // Whichever side gives a value its type puts its own table there, so both have the module do it.
    Table OfItemType(ItemType type) {
        const Ref<ITableDescription> table = DeclareTable("t", {{"item", type, 8}});
        const Table file = d.Get(13, c, table.Get());
        void* image = nullptr;
        EXPECT_TRUE(file.Call(14, h, _) && file.Call(50, h, &image));
        Table(image).Call(8, v, ItemAt(*table, 0).Get(), 0);
        Table(image).Call(0, 1);
        EXPECT_TRUE(file.Call(17, h) && file.Call(6) == 0);
        return &v->Object();
    }
    Table OwnedText() {
        EXPECT_EQ(d.Call(28, v, _), 1);
        return &v->Object();
    }
    template <class T>
    static T Out(const Table& object, int position) {
        T answer{};
        EXPECT_EQ(object.Call(position, &answer), 0) << "position " << position;
        return answer;
    }
};

TEST_F(ValueObject, Number) {
    const Table number = OfItemType(ItemType::Int16);
    const int16_t highest = INT16_MAX;
    number.Call(9, &highest);
    EXPECT_EQ(number.Call(13), 1);
    number.Expect({{16, 1}, {13, 0}, {16, 0}, {17, 0}});
    for (const int position : {4, 7, 15})
        EXPECT_EQ(Out<int16_t>(number, position), INT16_MIN);
    for (const int position : {2, 5, 14})
        EXPECT_EQ(Out<int32_t>(number, position), 2);
    // The storage follows the table and the 16-bit type word.
    for (const int position : {3, 6})
        EXPECT_EQ(Out<void*>(number, position), static_cast<char*>(number.Object()) + sizeof(void*) + 2);
    EXPECT_EQ(FieldAt<uint16_t>(number.Object(), sizeof(void*)), 7);
    void* none = nullptr;
    for (const int position : {10, 11, 12})
        EXPECT_EQ(number.Call(position, &none), 105);
}

TEST_F(ValueObject, NarrowText) {
    const Table text = OfItemType(ItemType::Text);
    text.Call(8, "abc", 2);
    EXPECT_STREQ(Out<const char*>(text, 10), "ab");
    EXPECT_EQ(Out<int32_t>(text, 5), 3);
    EXPECT_EQ(Out<int32_t>(text, 14), 2);
}

TEST_F(ValueObject, OwnedWideText) {
    const Table text = OwnedText();
    const auto textAfter = [&](int position, auto... args) {
        text.Call(position, args...);
        return Narrow(Out<Text>(text, 11));
    };
    constexpr int32_t kCyrillic = 1251;
    EXPECT_EQ(textAfter(8, u"ab", 2), "a");
    EXPECT_EQ(textAfter(9, u"cd"), "cd");
    EXPECT_EQ(textAfter(18, "\xE9t", 1), "é");
    EXPECT_EQ(textAfter(19, "\xE9t"), "ét");
    EXPECT_EQ(textAfter(20, u"ef", 2), "e");
    EXPECT_EQ(textAfter(21, u"gh"), "gh");
    EXPECT_EQ(textAfter(22, kCyrillic, "\xE9t", 1), "й");
    EXPECT_EQ(textAfter(23, kCyrillic, "\xE9t"), "йt");
    EXPECT_EQ(textAfter(24, kCyrillic, u"ij", 2), "i");
    EXPECT_EQ(textAfter(25, kCyrillic, u"kl"), "kl");
    EXPECT_EQ(textAfter(26, u"mno", 2, 0), "mn");
    EXPECT_EQ(textAfter(29), "");
    EXPECT_EQ(textAfter(27, u"pqr", 2), "pq");
    EXPECT_EQ(textAfter(29), "");
    EXPECT_EQ(textAfter(28, u"stu"), "stu");
    EXPECT_EQ(Out<int32_t>(text, 12), 3);

    Value copy;
    text.Call(1, copy.Typed());
    text.Call(0, 0);
    new (v) CTypedValue;
    EXPECT_EQ(copy.Text(), "stu");
}

}  // namespace
}  // namespace ov::testbed
