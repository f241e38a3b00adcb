// Memos, which travel in chunks of one megabyte.
#include "sql_fixture.h"
#include "tests/support/temp_folder.h"

namespace ov::testbed {
namespace {

// Each test starts from an empty table t with a key, a binary memo and a text memo. What one side
// writes is read by the other: the module through DataFile, and the database by itself.
class LongData : public SqlFixture {
protected:
    LongData() { database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, bytes {blob}, words {text})"); }

    // Leaves exactly one record, with the key 1, and writes it past the module, so that a test of
    // reading does not depend on the module's writing. The column words stays NULL.
    void Store(const std::string& bytes) {
        database.Execute("DELETE FROM t");
        database.Execute("INSERT INTO t (id, bytes) VALUES (1, " + database.BytesLiteral(bytes) + ")");
    }

    // The changed personality must exist before the session connects, and as the first local it
    // also outlives the file and the session. EXPECT_TRUE is used since an ASSERT cannot return
    // from a function that gives a value.
    Value ReadWith(const std::function<void(Personality&)>& change) {
        const CScopedPersonality provider(change);
        Session session(host.Driver(), database.Settings());
        DataFile file(session, "t");
        EXPECT_TRUE(file.First("id"));
        return file.Get("bytes");
    }

    const test::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const std::string path = Narrow(folder.PathOf(u"memo"));
};
OV_RUN_ON_EACH_ENGINE(LongData);

TEST_P(LongData, AWholeNumberOfChunksTravelsEveryWay) {
    // Exactly 2097152 bytes, so the second chunk is full and no empty third one may follow.
    const std::string bytes = SomeBytes(2 * kMegabyte);
    Session session(host.Driver(), database.Settings());
    DataFile file(session, "t");
    const CCallLog log;
    file.Add({{"id", 1}, {"bytes", Value::Binary(bytes)}});
    EXPECT_EQ(log.nCount("Field.AppendChunk"), 2u);

    ASSERT_TRUE(file.First("id"));
    file.SaveMemo("bytes", path);
    EXPECT_TRUE(folder.Read(u"memo") == bytes);
    file.Clear();
    // Record 2 gets its bytes from the file alone, which closes the circle: record, file, record.
    file.Set("id", 2);
    file.LoadMemo("bytes", path);
    file.Add();
    ASSERT_TRUE(file.Seek("id", 2));
    EXPECT_TRUE(file.Get("bytes").Text() == bytes);
}

TEST_P(LongData, TheValueIsWhatComesWhateverSizeWasAnnounced) {
    // 1053576 bytes. An announced size that is 4000 off either way still lies above one megabyte,
    // so neither error changes the number of chunks that the size suggests.
    const std::string bytes = SomeBytes(kMegabyte + 5000);
    Store(bytes);
    for (const int32_t error : {-4000, 4000})
        EXPECT_TRUE(ReadWith([&](Personality& p) { p.actualSizeError = error; }).Text() == bytes) << error;
}

TEST_P(LongData, AnUnknownSizeOrAnotherBinaryTypeIsNoNull) {
    Store("abc");
    EXPECT_EQ(ReadWith([](Personality& p) { p.knowsActualSize = false; }).Text(), "abc");

    // The provider shows the column as VarBinary while the table is declared with a BinaryMemo, so
    // the two disagree about the type.
    const CScopedPersonality provider(
        [](Personality& p) { p.shownTypes[ado::DataType::LongVarBinary] = ado::DataType::VarBinary; });
    Session session(host.Driver(), database.Settings());
    DataFile file(session, DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary},
                                              {"bytes", ItemType::BinaryMemo}}));
    ASSERT_TRUE(file.First("id"));
    EXPECT_EQ(file.Get("bytes").Text(), "abc");
}

TEST_P(LongData, ALongTextIsStoredAndIsSavedAsUtf16) {
    // The last character straddles the chunk border: after 1048575 letters its two UTF-16 units
    // are the numbers 1048576 and 1048577, so a border after 2097152 bytes falls between them.
    const std::string text = std::string(kMegabyte - 1, 'x') + "\U0001F600";
    Session session(host.Driver(), database.Settings());
    DataFile file(session, "t");
    file.Add({{"id", 1}, {"words", text}});
    EXPECT_TRUE(database.Line("SELECT words FROM t") == text);

    ASSERT_TRUE(file.First("id"));
    file.SaveMemo("words", path);
    const CWideString wide = Widen(text);
    // Two bytes for each unit, with neither a byte order mark before them nor a zero after them.
    EXPECT_TRUE(folder.Read(u"memo") ==
                std::string_view(reinterpret_cast<const char*>(wide.pszGetText()), 2 * wide.nLength()));
}

TEST_P(LongData, ATextGivesTheSameFileFromTheRecordAsFromTheProvider) {
    Session session(host.Driver(), database.Settings());
    for (const ItemType type : {ItemType::TextMemo, ItemType::WideTextMemo}) {
        DataFile file(session,
                      DeclareTable("t", {{"id", ItemType::Int32, 0, KeyFlag::Primary}, {"words", type}}));
        const auto saved = [&] {
            file.SaveMemo("words", path);
            return folder.Read(u"memo");
        };
        // The narrow memo gives one byte for each character, the wide one two with the low byte
        // first. The length 4 is needed because the literal has zeros inside.
        const std::string filled = type == ItemType::TextMemo ? "a\xE9" : std::string("a\0\xE9\0", 4);
        for (const auto& [text, bytes] : {std::pair(Value("aé"), filled), {"", ""}, {}}) {
            // The first save takes the text from the record just added, the second after First has
            // fetched it. The record is deleted at the end since the next round uses the key 1
            // again.
            file.Add({{"id", 1}, {"words", text}});
            EXPECT_EQ(saved(), bytes);
            ASSERT_TRUE(file.First("id"));
            EXPECT_EQ(saved(), bytes);
            file.Delete();
        }
    }
}

TEST_P(LongData, AFailedSaveLeavesNoFile) {
    Store(SomeBytes(2 * kMegabyte));
    Session session(host.Driver(), database.Settings());
    DataFile file(session, "t");
    ASSERT_TRUE(file.First("id"));
    // The value has two chunks and the second one fails, so the save breaks off when the first
    // megabyte has already been fetched.
    const CScopedFault fault({.member = "Field.GetChunk", .nth = 2});
    EXPECT_TRUE(FailsWith(ErrorId::PropertyAccessFailed, [&] { file.SaveMemo("bytes", path); }));
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf(u"memo")));
}

}  // namespace
}  // namespace ov::testbed
