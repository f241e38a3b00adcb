#include "tests/end_to_end/writing/writing.h"
#include "tests/support/temp_folder.h"

namespace ov::test {
namespace {

class Memos : public WithParts {
protected:
    std::string Stored(int id) {
        return database.Line("SELECT note, picture FROM parts WHERE id = " + std::to_string(id));
    }
};
OV_RUN_ON_EACH_ROAD(Memos);

TEST_P(Memos, AreAddedKeptReplacedAndCleared) {
    parts.Add({{"name", "cog"}, {"note", "h\u00E9 \u6F22"}, {"picture", Value::Binary({"\0\xFF", 2})}});
    EXPECT_EQ(Stored(5), "h\u00E9 \u6F22|00FF");
    parts.Modify({{"note", nullptr}});
    EXPECT_EQ(Stored(5), "NULL|00FF");

    ASSERT_TRUE(parts.Seek("name", "cog"));
    parts.Modify({{"stock", 1}, {"note", "new"}});
    EXPECT_EQ(Stored(5), "new|00FF");
    parts.Modify({{"picture", Value::Binary("A")}});
    EXPECT_EQ(Stored(5), "new|41");
    parts.Modify({{"picture", nullptr}});
    EXPECT_EQ(Stored(5), "new|NULL");
}

TEST_P(Memos, ThatWereNeverLookedAtGoWithACopyOfTheirRecord) {
    parts.Add({{"name", "cog"}, {"note", "text"}, {"picture", Value::Binary("A")}});
    ASSERT_TRUE(parts.Seek("id", 5));
    parts.Set("name", "copy");
    parts.Add();
    EXPECT_EQ(Stored(6), "text|41");
}

TEST_P(Memos, AnEditIsLeftBehindWithItsRecord) {
    ASSERT_TRUE(parts.First("id"));
    parts.Set("note", "never written");
    ASSERT_TRUE(parts.Next());
    parts.Modify({{"stock", 11}});
    EXPECT_EQ(Stored(1), "NULL|NULL");
    EXPECT_EQ(Stored(2), "NULL|NULL");
}

TEST_P(Memos, TakeTheContentOfAFile) {
    const TempFolder folder;
    const auto load = [&](std::string_view wideText, std::string_view bytes) {
        parts.LoadMemo("note", Narrow(folder.Write(u"note", wideText)));
        parts.LoadMemo("picture", Narrow(folder.Write(u"picture", bytes)));
    };
    parts.Clear();
    load({"o\0k\0", 4}, "AB");
    parts.Add();
    EXPECT_EQ(Stored(5), "ok|4142");

    ASSERT_TRUE(parts.Seek("id", 5));
    load({"n\0o\0", 4}, "C");
    parts.Modify();
    EXPECT_EQ(Stored(5), "no|43");

    for (const char* memo : {"note", "picture"}) {
        ASSERT_TRUE(parts.Seek("id", 5));
        const ModuleError error = ErrorOf([&] {
            parts.LoadMemo(memo, Narrow(folder.PathOf(u"missing")));
            parts.Modify({{"stock", 1}});
        });
        EXPECT_THAT(error, IsFailure()) << memo;
    }
    EXPECT_EQ(Stored(5), "no|43");
    EXPECT_EQ(Rows().back(), "5|NULL|NULL");
}

TEST_P(Memos, OfManyChunksArriveWhole) {
    std::string bytes, hex;
    for (int index = 0; index < 200'001; ++index) {
        bytes += static_cast<char>(index % 251);
        hex += {"0123456789ABCDEF"[index % 251 / 16], "0123456789ABCDEF"[index % 251 % 16]};
    }
    parts.Add({{"note", hex}, {"picture", Value::Binary(bytes)}});
    EXPECT_TRUE(Stored(5) == hex + '|' + hex);
}

}  // namespace
}  // namespace ov::test
