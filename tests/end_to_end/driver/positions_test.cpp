// The tables of the driver and of what it hands out.
#include "positions.h"

#include "testbed/host/module.h"
#include "tests/support/temp_folder.h"

namespace ov::testbed {
namespace {

// Call passes each argument with the type it is given, so this must be 64 bits wide: on 32 bits it
// takes two words of the stack, where a plain 0 would take one.
constexpr int64_t kCurrent = 0;

TEST_F(Positions, Driver) {
    d.ExpectHead(18, 17);
    // Position 5 adds a reference and 6 gives one back, answering how many are left. The same pair
    // appears on the other counted objects below.
    d.Call(5);
    EXPECT_EQ(d.Call(6), 1);
    EXPECT_EQ(d.Get(7, 2).Object(), nullptr);
    EXPECT_EQ(d.Call(10, _, _, _, _), 0);
    EXPECT_EQ(d.Call(12, h, _), 1);
    EXPECT_EQ(d.Call(14, v, c, 1), 1);
    EXPECT_EQ(value.Text(), "part");
    // The operators keep the calls in order, and each runs only if the one before gave the
    // expected answer: with && a nonzero one, with || in the next check a 0. The transaction begun
    // at 18 is ended once by 19 and once by 20.
    EXPECT_TRUE(d.Call(18, c, u"t") && d.Call(19, c, u"t") && d.Call(18, c, u"t") && d.Call(20, c, u"t"));
    EXPECT_FALSE(d.Call(21, c, u"missing") || d.Call(22, c, u"missing"));
    EXPECT_TRUE(d.Call(23, c, v) && d.Call(24, v, c, u"part", 0) && d.Call(25, v));
    int32_t exists = 0;
    EXPECT_EQ(d.Call(26, &exists, u"part", c), 1);
    EXPECT_EQ(exists, 1);
    EXPECT_TRUE(d.Call(27, v, u"part", _, c, 0) && d.Call(28, v, _));
    EXPECT_EQ(value.Text(), "");
    EXPECT_TRUE(d.Call(29, _, _, _) && d.Call(30, _, _) && d.Call(35, _) && d.Call(36, _) &&
                d.Call(40, _, _));
    EXPECT_TRUE(d.Call(32, h, u"work") && d.Call(17, h));
    // The answers of 16 and 33 are not checked, only that neither hands out a file.
    void* file = nullptr;
    d.Call(16, &file, h, u"query", c, _, 0);
    d.Call(33, &file, h, u"query", c, _, 0, _);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(d.Call(34, h, u"query", c), 1);
    d.Call(38, v, c, 0);
    // This drops the table that the calls above use, so it has to come last.
    EXPECT_EQ(d.Call(37, h, c, u"part", parts.Get()), 1);
    EXPECT_FALSE(database.bHasTable("part"));
}

TEST_F(Positions, DriverFactories) {
    // The second number is how many arguments are passed, each of them a 1: {48, 3} calls position
    // 48 with 1, 1, 1. Five is the most that the helper passes, and a larger count would be cut to
    // five without a word.
    d.ExpectInternal({{43, 2},
                      {44, 2},
                      {45, 2},
                      {46, 1},
                      {47, 0},
                      {48, 3},
                      {49, 2},
                      {50, 2},
                      {51, 1},
                      {53, 0},
                      {54, 2},
                      {55, 4},
                      {59, 2},
                      {60, 4},
                      {62, 3},
                      {63, 3},
                      {64, 3},
                      {65, 5}});
    d.Call(56, c, _);
    d.Call(58, _, _);
    d.Call(66);
    Text key = nullptr;
    EXPECT_EQ(d.Call(41, &key, c), 1);
    EXPECT_THAT(Narrow(key), testing::EndsWith(";access=RW"));
    const Table item = d.Get(57);
    // The answers are asked for in the order written, so the release at 6 stands last. Its 0 shows
    // that the caller held the only reference.
    item.Expect({{0, 12}, {12, 0}, {6, 0}});

    const Table errors = d.Get(52);
    const Table sql = d.Get(61, errors.Object());
    // SQL functions from 42 report to the driver's own error context, while those from 61 report
    // to the context they are given.
    EXPECT_EQ(d.Get(42).Get(7).Object(), d.Get(11).Object());
    EXPECT_EQ(sql.Get(7).Object(), errors.Object());
    errors.Call(17, 1);  // too early, which must do no harm
    // The context is still in use by the SQL functions, so it must go on answering after the call
    // above; -1 here means that it holds no error.
    EXPECT_EQ(sql.Get(7).Call(7), -1);
    sql.Call(77);

    // Tried on a driver of its own, because the fixture's is needed until its destructor has
    // closed the connection at 9.
    Table(TheModule().piQueryInterface()).Call(39, 1);
}

TEST_F(Positions, ErrorContext) {
    const Table errors = d.Get(11);
    errors.ExpectHead(1, 1);
    // Provokes an error to read: an unsupported request, whose table name comes back at 8 and
    // whose place in the code is part of the message at 5.
    EXPECT_EQ(d.Call(31, _, _, _, u"part", _, _, _), 0);
    errors.Expect({{6, 8}, {7, 7}});
    EXPECT_THAT(errors.TextAt(5), testing::HasSubstr("IEOVOLDB=5.7"));
    EXPECT_EQ(errors.TextAt(8), "part");
    EXPECT_EQ(errors.TextAt(9), "");
    EXPECT_GT(errors.Call(11), 1);
    // The range stops short of 17, which other tests call when they are done with a context of
    // their own; this one is the driver's. Position 18 then clears it, after which 6, 7 and 11
    // answer 0, -1 and 1.
    errors.CallEach(12, 16);
    errors.Call(18);
    errors.Expect({{6, 0}, {7, -1}, {11, 1}});
}

// The host may ask for a file after a failed commit and read both errors at once.
TEST_F(Positions, AnUnsupportedFileRequestKeepsTheErrorBeforeIt) {
    const Table errors = d.Get(11);
    EXPECT_EQ(d.Call(19, c, u"never begun"), 0);
    EXPECT_EQ(d.Call(31, _, _, _, u"part", _, _, _), 0);
    // In the test above the file request alone gives 8 here. The 9 shows that it does not take the
    // place of the failed commit, although the message now carries the text of both.
    errors.Expect({{6, 9}});
    EXPECT_THAT(errors.TextAt(5),
                testing::AllOf(testing::HasSubstr("never begun"), testing::HasSubstr("IEOVOLDB=5.7")));
}

TEST_F(Positions, TableAndItemDescription) {
    const Table table = d.Get(15, u"part", c);
    ASSERT_TRUE(table.Object());
    table.ExpectHead(6, 1);
    // The answer at 41 is compared with what 10 gives, not with a fixed number, so only their
    // agreement is checked.
    table.Expect(
        {{12, 3}, {13, 2}, {14, 1}, {15, 3}, {20, 1}, {27, 0}, {28, 0}, {29, 1}, {41, table.Call(10)}});
    EXPECT_EQ(table.TextAt(7) + table.TextAt(8) + table.TextAt(9) + table.TextAt(21), "partpartpart");
    table.Call(11);
    table.CallEach(23, 26);
    // Position 40 is left out, since the test of clones uses it to dispose of a copy.
    table.CallEach(30, 39);
    // Each item comes with a reference for the caller. The name is copied into a string before 6
    // gives that reference back, as the text may go with the item.
    const auto nameOf = [](const Table& item) {
        const std::string name = item.TextAt(7);
        item.Call(6);
        return name;
    };
    // Items are counted from 0, so 1 is "name".
    EXPECT_EQ(nameOf(table.Get(16, 1)) + nameOf(table.Get(19, 0)) + nameOf(table.Get(22)), "namenotesid");
    // The length includes the space: case and trailing blanks do not matter when an item is looked
    // up.
    EXPECT_EQ(nameOf(table.Get(42, u"ID ", 3)), "id");
    // Which item comes first is left open; the two only have to differ.
    EXPECT_NE(nameOf(table.Get(18, 0)), nameOf(table.Get(18, 1)));

    const Table item = table.Get(17, u"NAME");
    item.ExpectHead(12, 1);
    item.Expect({{8, 1},  {9, 42}, {11, 42}, {12, 29}, {13, 1}, {14, 1}, {15, 0}, {16, 0}, {17, 0},
                 {18, 0}, {19, 0}, {21, 0},  {22, 0},  {23, 0}, {24, 1}, {25, 0}, {38, 0}, {39, 0},
                 {44, 0}, {48, 1}, {52, 0},  {53, 0},  {54, 1}, {58, 0}, {60, 0}, {61, 0}});
    EXPECT_EQ(item.Call(10, -1), 20);
    EXPECT_GE(item.Call(20), 0);
    EXPECT_EQ(item.Call(26, -1), 1);
    EXPECT_FALSE(item.Call(27, -1) || item.Call(28, -1) || item.Call(29, -1) || item.Call(30, -1));
    EXPECT_FALSE(item.Get(31, 1).Object() || item.Get(55).Object() || item.Get(56).Object());
    // The distance is the same 42 that 9 and 11 answer.
    EXPECT_EQ(item.Call(32, 1) - item.Call(32, 0), 42);
    item.Call(33);
    EXPECT_TRUE(item.Call<const CTypedValue*>(34, 1)->bIsNull());
    item.CallEach(35, 37);
    EXPECT_EQ(item.TextAt(43) + '.' + item.TextAt(42) + item.TextAt(59), "part.name");
    item.Call(45, _);
    item.Call(47, _, _);
    EXPECT_FALSE(item.Call(46, _) || item.Call(50, _, _) || item.Call(51, _, _, _) || item.Call(57, _, _, _));
    EXPECT_EQ(item.Call(63, 0), 1);
    // These three calls change what the item answered before: 48 goes from 1 to 0, and 40 and 41
    // repeat the 12 and the 3 given here.
    item.Call(49, 0);
    item.Call(64, 12);
    item.Call(65, 3);
    item.Call(5);
    // The reference added just above makes the first release answer 1 and the second 0. Nothing
    // may ask the item after that, so the releases end the list.
    item.Expect({{48, 0}, {40, 12}, {41, 3}, {6, 1}, {6, 0}});
    table.Call(5);
    table.Expect({{6, 1}, {6, 0}});
}

TEST_F(Positions, ClonesAndChecksOfADescription) {
    const Table table = d.Get(15, u"part", c);
    const Table errors = d.Get(52);
    table.ExpectInternal({{47, 2}, {48, 3}, {49, 2}, {50, 2}});
    Text name = nullptr;
    table.Call(44, &name, u"id", 2);
    EXPECT_EQ(Narrow(name), "id2");

    EXPECT_EQ(table.Call(43, parts.Get(), _), 1);
    // A table of another shape does not match, and the reason goes to the context passed in. The
    // temporary description lives until the statement ends, which is long enough for the call.
    EXPECT_EQ(table.Call(43, DeclareTable("t", {{"size", ItemType::Int32}}).Get(), errors.Object()), 0);
    EXPECT_EQ(errors.Call(6), 20);

    const Table copy = table.Get(45, 1, errors.Object());
    copy.Expect({{12, 3}, {13, 2}, {10, table.Call(10)}});
    const Table item = table.Get(16, 1);
    // An item can be cloned into the copy of its own table, but not into a separately declared
    // description, which gives null.
    const Table itemCopy = item.Get(66, copy.Object(), 0, _);
    EXPECT_EQ(itemCopy.TextAt(7), "name");
    EXPECT_EQ(item.Get(66, parts.Get(), 0, _).Object(), nullptr);
    // The item's copy goes before the table's copy that it was cloned into. The same call on the
    // original item must leave the table whole, which the count of 3 at the end confirms.
    itemCopy.Call(62, 1);
    copy.Call(40, 1);
    item.Call(62, 1);  // the table still needs it

    EXPECT_EQ(table.Call(46, 0, _), 1);
    database.Execute("DROP TABLE part");
    // Clears the error of the mismatch above, so that the one found at 7 can only come from the
    // failing 46.
    errors.Call(18);
    EXPECT_EQ(table.Call(46, 1, errors.Object()), 0);
    EXPECT_NE(errors.Call(7), -1);
    // With the table gone from the database the description still matches and still has its three
    // items: a failed 46 does not spoil what it knew.
    EXPECT_EQ(table.Call(43, parts.Get(), _), 1);
    table.Expect({{12, 3}, {6, 0}});
    errors.Call(17, 1);
}

TEST_F(Positions, DeletingAFileInterfaceTakesItOutOfTheCache) {
    // The second request must get a fresh interface, whose only reference goes at 6. A cache that
    // still held the deleted one would hand out a dead object.
    d.Get(13, c, parts.Get()).Call(80, 1);
    EXPECT_EQ(d.Get(13, c, parts.Get()).Call(6), 0);
}

struct FilePositions : Positions {
    // The file is open before a test starts. A test must give back each reference that it takes on
    // the interface, or the release in the destructor does not reach 0.
    FilePositions() { EXPECT_EQ(f.Call(15, h, _, _), 1); }
    // This runs before the destructor of Positions closes the connection. Position 17 has to
    // answer 1 even if the test has closed the file already.
    ~FilePositions() override { EXPECT_TRUE(f.Call(17, h) && f.Call(6) == 0); }

    Table Image() {
        void* image = nullptr;
        // The image arrives through a pointer, and the return statement wraps it as a Table.
        // Whoever asked for it disposes of it, as nCurrentId does with 0.
        EXPECT_EQ(f.Call(50, h, &image), 1);
        return image;
    }
    int64_t nCurrentId() {
        const Table image = Image();
        Value read;
        image.Call(8, read.Typed(), id.Get(), 0);
        image.Call(0, 1);
        return read.Integer();
    }
    int32_t nOut(int position, auto... args) {
        // No test expects -7, so a position that answers 1 without writing its result is noticed.
        int32_t answer = -7;
        EXPECT_EQ(f.Call(position, h, args..., &answer), 1) << "position " << position;
        return answer;
    }

    const Table f = d.Get(13, c, parts.Get());
    const Ref<IItemDescription> id = ItemAt(*parts, 0);
};

TEST_F(FilePositions, Reading) {
    f.ExpectHead(11, 8);
    EXPECT_EQ(f.Call(8, h), 1);
    EXPECT_EQ(f.Get(7, h).Call(7), -1);
    EXPECT_EQ(f.Get(9).Object(), parts.Get());
    // Position 9 handed out a reference along with the description; this gives it back.
    parts->Release();

    // By name the first row is bolt, id 2. Going on by two at 27 passes nut and reaches washer, id
    // 3; that distance is a 64-bit argument like kCurrent.
    EXPECT_EQ(f.Call(26, h, u"name", 0, 1, 1, _, 0), 1);
    EXPECT_EQ(nCurrentId(), 2);
    int32_t start = 0;
    EXPECT_EQ(f.Call(43, h, u"name", &start, _), 1);
    EXPECT_EQ(f.Call(27, h, u"name", 2, int64_t{2}, 1, 1, _, 0), 1);
    EXPECT_EQ(nCurrentId(), 3);
    EXPECT_EQ(nOut(32, u"name"), 0);
    EXPECT_EQ(nOut(61, start, start), 1);
    char16_t key[256] = {};
    // Position 41 returns to the place marked at 43, while the file stands on washer, and tells
    // the key it was marked with: "name" and row 2. The mark is given up at 42 only after that.
    EXPECT_TRUE(f.Call(41, h, start, &key[0], 1, 0) && f.Call(42, h, start));
    EXPECT_EQ(Narrow(key) + std::to_string(nCurrentId()), "name2");

    int32_t matches = 0;
    // Part of a name is enough: "nu" finds nut, the only match, and its memo is what 48 reads.
    EXPECT_EQ(f.Call(23, h, u"name", Value("nu").Typed(), 0, 1, 1, _, 1, 0), 1);
    EXPECT_EQ(nOut(33, u"name", &matches), 1);
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(f.Call(48, h, 0, v), 1);
    EXPECT_EQ(value.Text(), "hexagonal");
    EXPECT_TRUE(f.Call(54, h, u"name") && f.Call(25, h, kCurrent, 1, _) && f.Call(55, h, u"id", 0));
    EXPECT_EQ(nOut(36, kCurrent), 0);

    int32_t perMille = 0;
    EXPECT_TRUE(f.Call(26, h, u"id", 0, 1, 1, _, 0) && f.Call(47, h, u"id", 1000, _, 0));
    EXPECT_EQ(f.Call(46, h, u"id", &perMille, _, _), 1);
    // With three rows the position can only be coarse, so it just has to lie in the second half
    // after the jump to 1000.
    EXPECT_GT(perMille, 500);

    int64_t count = 0;
    // The condition set at 37 leaves two of the table's three rows to count.
    EXPECT_TRUE(f.Call(37, h, u"id", Value(1).Typed(), 0, _, 1, _) && f.Call(45, h, &count, 0x10, 0x4000));
    EXPECT_EQ(count, 2);
    Text chosen = nullptr;
    EXPECT_TRUE(f.Call(40, h, u"id", _) && f.Call(39, h, u"id", _) && f.Call(38, h, _, &chosen));
    EXPECT_EQ(Narrow(chosen), "id");
    EXPECT_TRUE(f.Call(34, h, 0) && f.Call(60, h));
}

TEST_F(FilePositions, WritingThroughTheRecordImage) {
    const Table image = Image();
    const int32_t four = 4;
    int32_t read = 0;
    // The raw bytes go to the start of the record, where id lies, so reading the item gives back
    // the 4.
    image.Call(2, &four, 4);
    image.Call(7, &read, id.Get(), 0);
    EXPECT_EQ(read, 4);
    EXPECT_EQ(image.Call(9, id.Get(), 0, 0), 1);
    EXPECT_EQ(image.Call(10, id.Get(), 0), 0);
    EXPECT_EQ(image.Call(6, id.Get(), &four, 4, 0), 1);
    EXPECT_EQ(image.Get(3, id.Get(), 0).Object(), image.Get(4, id.Get(), 0).Object());
    // Position 1 makes a clone, which is disposed of at once; the image itself is still needed
    // below.
    image.Get(1).Call(0, 1);
    image.Call(5, ItemAt(*parts, 1).Get(), Value("rivet").Typed(), 0);
    // The image has to become the file's record, and the memo has to be set, before 18 adds the
    // row with id 4.
    EXPECT_TRUE(f.Call(51, h, image.Object()) && f.Call(49, h, 0, Value("round").Typed()));
    EXPECT_EQ(f.Call(18, h, 0, 1), 1);

    const test::TempFolder folder;
    const std::u16string path = folder.PathOf(u"memo");
    // Mode 1 reads the last row by id, which is now the added one. The memo is written to a file
    // at 53 and read from it at 52, so the folder must last through both.
    EXPECT_TRUE(f.Call(26, h, u"id", 1, 1, 1, _, 0) && f.Call(53, h, 0, path.c_str()));
    EXPECT_TRUE(f.Call(21, h, kCurrent, 1) && f.Call(26, h, u"id", 1, 1, 1, _, 0));
    EXPECT_TRUE(f.Call(52, h, 0, path.c_str()) && f.Call(22, h, kCurrent, 0, 1) &&
                f.Call(19, h, kCurrent, 0, 1));
    // Row 4 has been deleted, so the record now at hand is row 3.
    EXPECT_EQ(nCurrentId(), 3);
    EXPECT_TRUE(f.Call(64, h) && f.Call(13, h, _, _) && f.Call(14, h, _) && f.Call(79, h));
    EXPECT_EQ(f.Call(8, h), 0);
}

TEST_F(FilePositions, ConstantAndUnsupported) {
    int32_t answer = 0;
    EXPECT_EQ(f.Call(10, h, &answer, _), 1);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(nOut(44), 0);
    EXPECT_TRUE(f.Call(12, h, _, _) && f.Call(16, h, _) && f.Call(29, h) && f.Call(31, h, _, _));
    // This answer is 64 bits wide; read as the usual 32, its upper half would go unchecked.
    EXPECT_EQ(f.Call<int64_t>(35, h), 0);
    EXPECT_FALSE(f.Call(62) || f.Call(63, _, _, _, _, _));
    f.CallEach(65, 78);

    // Each says so from a place of its own.
    const auto expectRefusal = [&](const std::string& site, int position, auto... args) {
        EXPECT_EQ(f.Call(position, h, args...), 0);
        // The context is asked after each call, so the message is that of the latest refusal. The
        // line end closes the number: without it "3.1" would also be found in "3.10".
        EXPECT_THAT(f.Get(7, h).TextAt(5), testing::HasSubstr("IEOVOLDB=" + site + "\r\n"));
    };
    expectRefusal("6.6", 11, _);
    expectRefusal("3.10", 20, _, _, _);
    expectRefusal("3.11", 24);
    expectRefusal("3.5", 28, _, _);
    expectRefusal("3.7", 30, _, _, _, _);
    expectRefusal("3.13", 56, _, _, _, _);
    expectRefusal("6.3", 57);
    expectRefusal("6.4", 58);
    expectRefusal("6.5", 59, _, _, _, _, _, _);

    HostFile query;
    // The answer still holds the 1 from position 10, so the 0 below shows that this call wrote it.
    f.Call(81, &answer, &query, u"query", _, 0, _);
    EXPECT_EQ(answer, 0);
}

TEST_F(Positions, SqlFunctions) {
    const Table sql = d.Get(7, 1);
    sql.ExpectHead(4, 2);
    // The extension shares the driver's error context, unlike functions made with a context of
    // their own.
    EXPECT_EQ(sql.Get(7).Object(), d.Get(11).Object());
    sql.CallEach(8, 13, _);
    EXPECT_TRUE(sql.Call(14, _, _) && sql.Call(15, _, _) && sql.Call(39, _, _));
    sql.Call(18, _);
    sql.CallEach(40, 76, _);
    sql.ExpectInternal(
        {{78, 4}, {79, 4}, {80, 4}, {81, 3}, {82, 5}, {83, 2}, {84, 3}, {85, 4}, {86, 3}, {87, 4}, {88, 4}});

    int32_t id = 0;
    int32_t statement = 0;
    int32_t columns = 0;
    void* errors = nullptr;
    ASSERT_EQ(sql.Call(16, &id, c), 1);
    // The call runs as the argument, before the text is read. On failure the word "failed" stands
    // in, so that text left in the value by an earlier call cannot pass.
    const auto textAfter = [&](int32_t done) { return done ? value.Text() : "failed"; };
    EXPECT_EQ(textAfter(sql.Call(19, v, id, u"", 1)), "part");
    sql.Call(21, v, id, u"part", 0);
    // The description that 23 hands out has one reference, which goes at once.
    EXPECT_EQ(sql.Get(23, id, u"part", _).Call(6), 0);
    EXPECT_EQ(sql.Call(24, v, id, _), 1);
    ASSERT_EQ(sql.Call(25, &statement, id, u"SELECT id, name FROM part ORDER BY id", _, 0), 1);
    EXPECT_EQ(textAfter(sql.Call(20, v, _, statement, _)), "id\r\nname");
    EXPECT_EQ(sql.Get(22, _, statement, _).Call(6), 0);
    EXPECT_EQ(sql.Call(27, &errors, _, _), 0);
    EXPECT_TRUE(sql.Call(28, &columns, _, statement, _) && sql.Call(30, _, statement, 0));
    EXPECT_EQ(columns, 2);
    // Columns are counted from 1, so 2 is "name" here and "nut" in the row that 30 fetched.
    EXPECT_EQ(textAfter(sql.Call(29, v, _, statement, 2, _)), "name");
    EXPECT_EQ(textAfter(sql.Call(31, v, _, statement, u";", 0, 0)), "1;nut");
    EXPECT_EQ(textAfter(sql.Call(32, v, _, statement, 2, 0)), "nut");
    EXPECT_TRUE(sql.Call(33, v, _, statement, 2, 0) && sql.Call(26, _, statement, _));
    EXPECT_TRUE(sql.Call(34, _, id, _) && sql.Call(35, id, _, _) && sql.Call(34, _, id, _) &&
                sql.Call(36, id, _, _));
    // Both must answer 0; a wrong answer from 37 would keep 38 from being called.
    EXPECT_FALSE(sql.Call(37, id, u"part", 0) || sql.Call(38, id, u"SELECT id FROM part", 0));
    EXPECT_EQ(sql.Call(17, id), 1);
    sql.Call(5);
    sql.Expect({{6, 1}, {6, 0}});
}

}  // namespace
}  // namespace ov::testbed
