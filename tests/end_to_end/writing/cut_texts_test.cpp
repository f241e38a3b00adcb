// A text longer than its item is cut to the item's size, on the way in and on the way out, but never inside
// a character: not between the two units of a wide one, nor among the bytes of one in UTF-8.
#include "foundation/text/code_pages.h"
#include "testbed/host/services.h"
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

class CutTexts : public OnEachEngine {
protected:
    static std::string Faces(int count) {
        std::string faces;
        for (int i = 0; i < count; ++i)
            faces += "\U0001F600";
        return faces;
    }

    static Ref<ITableDescription> Declare() {
        return DeclareTable("t",
                            {{"id", ItemType::Int32, 0, KeyFlag::Primary}, {"name", ItemType::WideText, 10}});
    }

    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(CutTexts);

// Ten units hold "a" and four faces, and the half of a fifth stays out.
TEST_P(CutTexts, KeepWholeCharactersWhenWritten) {
    DataFile file(session, Declare(), Opening::Create);
    file.Add({{"id", 1}, {"name", "a" + Faces(10)}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), "a" + Faces(4));
    ASSERT_TRUE(file.First("id"));
    EXPECT_EQ(file.Get("name").Text(), "a" + Faces(4));

    file.Modify({{"name", "abc" + Faces(10)}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), "abc" + Faces(3));
    file.Modify({{"name", Faces(10)}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), Faces(5)) << "a cut between two characters stays there";
}

TEST_P(CutTexts, KeepWholeCharactersWhenRead) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(40))");
    database.Execute("INSERT INTO t VALUES (1, 'a" + Faces(10) + "'), (2, '" + Faces(10) + "')");
    DataFile file(session, Declare());
    ASSERT_TRUE(file.First("id"));
    EXPECT_EQ(file.Get("name").Text(), "a" + Faces(4));
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file.Get("name").Text(), Faces(5));
}

// A host whose 8-bit texts are UTF-8, where a character may take up to four bytes.
class CutNarrowTexts : public OnEachEngine {
protected:
    struct HostCodePage {
        explicit HostCodePage(uint32_t codePage) : saved(TheServices().text.codePage.exchange(codePage)) {}
        HostCodePage(const HostCodePage&) = delete;
        HostCodePage& operator=(const HostCodePage&) = delete;
        ~HostCodePage() { TheServices().text.codePage = saved; }
        const uint32_t saved;
    };

    static Ref<ITableDescription> Declare() {
        return DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary}, {"name", ItemType::Text, 5}});
    }

    // Before the host, whose connections keep the code page that they were made with.
    const HostCodePage codePage{kCodePageUtf8};
    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(CutNarrowTexts);

TEST_P(CutNarrowTexts, KeepWholeCharactersWhenWritten) {
    DataFile file(session, Declare(), Opening::Create);
    file.Add({{"id", 1}, {"name", "\u00E9\u00E9\u00E9"}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), "\u00E9\u00E9");
    ASSERT_TRUE(file.First("id"));
    file.Modify({{"name", "ab\U0001F600"}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), "ab");
    file.Modify({{"name", "a\U0001F600\U0001F600"}});
    EXPECT_EQ(database.Line("SELECT name FROM t"), "a\U0001F600");
}

TEST_P(CutNarrowTexts, KeepWholeCharactersWhenRead) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(40))");
    database.Execute("INSERT INTO t VALUES (1, '\u00E9\u00E9\u00E9'), (2, 'abc\u20AC')");
    DataFile file(session, Declare());
    ASSERT_TRUE(file.First("id"));
    EXPECT_EQ(file.Get("name").As(ValueType::UnicodeString).Text(), "\u00E9\u00E9");
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file.Get("name").As(ValueType::UnicodeString).Text(), "abc");
}

}  // namespace
}  // namespace ov::test
