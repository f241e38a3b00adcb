// Every type of item as a key. A value that does not come back from the database exactly as it compares there
// makes a scan repeat or skip records as soon as it has to find its place again.
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

struct KeyType {
    const char* column;
    ItemDeclaration item;
    std::vector<std::string> ascending;  // three values, in SQL
};

std::vector<KeyType> KeyTypes() {
    using enum ItemType;
    const auto item = [](ItemType type, int32_t length = 0, int32_t scale = 0) {
        return ItemDeclaration{"k", type, length, KeyFlag::Duplicates, scale};
    };
    return {
        {"SMALLINT", item(Int16), {"-32768", "0", "32767"}},
        {"SMALLINT", item(UInt8), {"0", "1", "255"}},
        {"BIGINT", item(Int64), {"-9007199254740993", "9007199254740992", "9007199254740993"}},
        {"{single}", item(Float), {"-0.1", "0.1", "0.7"}},
        {"DOUBLE PRECISION", item(Double), {"-1e-20", "0.1", "123456789.012345"}},
        {"NUMERIC(14,4)", item(Currency), {"-0.0001", "0.1", "1234567890.1234"}},
        {"NUMERIC(14,5)", item(Decimal, 9, 5), {"-0.5", "9.99999", "10"}},
        {"VARCHAR(5)", item(Text, 5), {"'a'", "'a''b'", "'caf\u00E9'"}},
        {"VARCHAR(5)", item(WideText, 5), {"'a'", "'a\\'", "'\u6F22\u5B57'"}},
        {"CHAR(3)", item(FixedText, 3), {"'abc'", "'abd'", "'b%c'"}},
        {"CHAR(1)", item(Char, 1), {"'1'", "'a'", "'z'"}},
        {"DATE", item(Date), {"'1815-12-10'", "'1899-12-31'", "'2024-02-29'"}},
        {"{time}", item(Time), {"'00:00:00'", "'09:59:59'", "'23:59:59'"}},
        {"{time}", item(Time, 0, 3), {"'09:59:59.001'", "'09:59:59.002'", "'23:59:59.999'"}},
        {"{timestamp}",
         item(DateTime),
         {"'1815-12-10 06:00:00'", "'1815-12-10 18:00:00'", "'2024-02-29 00:00:00'"}},
        {"{timestamp}",
         item(DateTime),
         {"'1899-12-29 18:00:00'", "'1899-12-30 06:00:00'", "'1899-12-30 18:00:00'"}},
        {"{timestamp}",
         item(DateTime, 0, 3),
         {"'2024-02-29 23:59:59.001'", "'2024-02-29 23:59:59.002'", "'2024-02-29 23:59:59.999'"}},
    };
}

class KeysOfEveryType : public OnEachEngine {
protected:
    // The rows 3, 1, 4 and 2 have the first value, twice the second, and the third.
    Ref<ITableDescription> Create(const std::string& name, const KeyType& type) {
        const std::vector<std::string>& values = type.ascending;
        database.Execute("CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, k " + type.column + ")");
        database.Execute("INSERT INTO " + name + " VALUES (1, " + values[1] + "), (2, " + values[2] +
                         "), (3, " + values[0] + "), (4, " + values[1] + ")");
        return DeclareTable(name, {{"id", ItemType::Int32, 0, KeyFlag::Primary}, type.item});
    }

    // The end of a transaction takes the result away, so that every step is a new SELECT.
    std::string StepByStep(DataFile& file, bool found, ReadMode mode) {
        std::string ids;
        for (; found && ids.size() < 9; found = file.Move(mode, 1)) {
            ids += file.Get("id").Text();
            session.Begin();
            session.Commit();
        }
        return ids;
    }

    void ExpectKeyOrder(DataFile& file) {
        EXPECT_EQ(StepByStep(file, file.First("k"), ReadMode::Next), "3142");
        EXPECT_EQ(StepByStep(file, file.Last("k"), ReadMode::Previous), "2413");

        ASSERT_TRUE(file.Move(ReadMode::First, 2));
        const Value middle = file.Get("k");
        EXPECT_EQ(StepByStep(file, file.Seek("k", middle), ReadMode::Next), "142");
        EXPECT_EQ(StepByStep(file, file.SeekLast("k", middle), ReadMode::Previous), "413");
        file.Filter("k", {middle, false}, {});
        EXPECT_EQ(StepByStep(file, file.First(), ReadMode::Next), "2");
        file.Filter("k", {}, {middle});
        EXPECT_EQ(StepByStep(file, file.First(), ReadMode::Next), "314");
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(KeysOfEveryType);

TEST_P(KeysOfEveryType, AreScannedSearchedAndFiltered) {
    int number = 0;
    for (const KeyType& type : KeyTypes()) {
        SCOPED_TRACE(type.column + (" with " + type.ascending[1]));
        DataFile file(session, Create("t" + std::to_string(++number), type));
        ExpectKeyOrder(file);
    }
}

// A host reads each row into the same variable, which still holds the row before, and keeps a copy of the
// first, which shares its text. Each read gives what a fresh variable would, and the copy keeps its value.
TEST_P(KeysOfEveryType, ReadIntoOneVariableRowAfterRowGiveEachRowsValue) {
    int number = 0;
    for (const KeyType& type : KeyTypes()) {
        SCOPED_TRACE(type.column + (" with " + type.ascending[1]));
        DataFile file(session, Create("t" + std::to_string(++number), type));
        const Ref<IItemDescription> item = file.Item("k");
        Value variable;
        Value first;
        std::string firstText;
        std::string reused;
        std::string fresh;
        for (bool found = file.First("id"); found; found = file.Next()) {
            file.CurrentImage()->ReadValue(*variable.Typed(), item.Get(), 0);
            if (first.bIsNull()) {
                first = variable;
                firstText = first.Text();
            }
            EXPECT_EQ(first.Text(), firstText);
            reused += variable.Text() + '|';
            fresh += file.Get("k").Text() + '|';
        }
        EXPECT_EQ(reused, fresh);
    }
}

}  // namespace
}  // namespace ov::test
