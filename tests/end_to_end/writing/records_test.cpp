// Adding, modifying and deleting records, and where reading goes on afterwards.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

class Records : public WithParts {};
OV_RUN_ON_EACH_ROAD(Records);

TEST_P(Records, EachWriteReachesItsOwnRowAndNoOther) {
    EXPECT_EQ(Rows(), kFirstRows);
    ASSERT_TRUE(parts.Seek("name", "washer"));
    parts.Modify({{"name", "it's; --"}, {"stock", nullptr}});
    ASSERT_TRUE(parts.Seek("stock", 10));
    parts.Delete();
    EXPECT_TRUE(parts.bIsDeleted());
    EXPECT_THAT(Rows(), ElementsAre("1|nut|30", "3|it's; --|NULL", "4|gear|40"));
    EXPECT_EQ(parts.Count(), 3);
}

TEST_P(Records, AModifyLeavesAloneTheItemsThatItDidNotChange) {
    ASSERT_TRUE(parts.First("id"));
    const CCallLog log;
    parts.Modify();
    EXPECT_EQ(log.nCount("Field.put_Value"), 0U);
    parts.Modify({{"stock", 31}});
    EXPECT_EQ(log.nCount("Field.put_Value"), 1U);
    parts.Modify({{"stock", 30}});
    EXPECT_EQ(Rows(), kFirstRows);
}

TEST_P(Records, TheRecordJustAddedIsTheOneThatIsModifiedOrDeleted) {
    ASSERT_TRUE(parts.First("name"));
    parts.Add({{"name", "cog"}, {"stock", 1}});
    parts.Modify({{"stock", 2}});
    EXPECT_EQ(Rows().back(), "5|cog|2");
    parts.Add({{"name", "pin"}});
    parts.Delete();
    EXPECT_THAT(Rows(), ElementsAre("1|nut|30", "2|bolt|10", "3|washer|20", "4|gear|40", "5|cog|2"));
}

TEST_P(Records, AnAddMovesTheKeyOnlyWhenAsked) {
    ASSERT_EQ(At(parts.First("name")), "bolt");
    parts.Add({{"name", "pin"}, {"stock", 15}});
    EXPECT_EQ(Onward(parts.Next()), "gear nut pin washer");

    ASSERT_EQ(At(parts.First("name")), "bolt");
    parts.Add({{"name", "key"}, {"stock", 25}}, WriteOption::MoveToRecord);
    EXPECT_EQ(Onward(parts.Next()), "nut pin washer");
}

TEST_P(Records, AModifiedKeyIsFollowedOnlyWhenAsked) {
    ASSERT_EQ(At(parts.First("name")), "bolt");
    parts.Modify({{"name", "pin"}});
    EXPECT_EQ(Onward(parts.Next()), "gear nut pin washer");

    ASSERT_EQ(At(parts.First("name")), "gear");
    parts.Modify({{"name", "ring"}}, WriteOption::MoveToRecord);
    EXPECT_EQ(At(parts.Next()), "washer");
}

TEST_P(Records, AScanThatWritesMeetsEveryRecordOnce) {
    std::string met;
    for (bool found = parts.First("name"); found && met.size() < 99; found = parts.Next()) {
        met += At(true) + ' ';
        parts.Modify({{"stock", parts.Get("stock").Integer() + 1}});
    }
    for (bool found = parts.Last("stock"); found && met.size() < 99; found = parts.Previous()) {
        met += At(true) + ' ';
        if (At(true) != "washer")
            parts.Delete();
    }
    EXPECT_EQ(met, "bolt gear nut washer gear nut washer bolt ");
    EXPECT_THAT(Rows(), ElementsAre("3|washer|21"));
}

TEST_P(Records, AScanThatKeepsNoRowsCanWriteToo) {
    for (const ReadOptions options : {ReadOptions(ReadOption::ForwardOnly), kUncachedRead}) {
        parts.SetReadOptions(options);
        int met = 0;
        for (bool found = parts.First("name"); found && met < 9; found = parts.Next(), ++met)
            parts.Modify({{"stock", parts.Get("stock").Integer() + 1}});
    }
    ASSERT_EQ(At(parts.First("name")), "bolt");
    parts.Delete();
    parts.Add({{"name", "pin"}});
    EXPECT_THAT(Rows(), ElementsAre("1|nut|32", "3|washer|22", "4|gear|42", "5|pin|NULL"));
    EXPECT_EQ(At(parts.Next()), "gear");
}

TEST_P(Records, ARecordOutsideTheFilterIsWrittenButNotMet) {
    parts.Filter("stock", {10}, {30});
    ASSERT_EQ(At(parts.First("stock")), "bolt");
    parts.Modify({{"stock", 99}});
    EXPECT_EQ(Onward(parts.Next()), "washer nut");
    parts.Add({{"name", "pin"}, {"stock", 50}});
    parts.Modify({{"stock", 51}});
    EXPECT_THAT(Rows(), ElementsAre("1|nut|30", "2|bolt|99", "3|washer|20", "4|gear|40", "5|pin|51"));
    EXPECT_EQ(Onward(parts.First()), "washer nut");
}

TEST_P(Records, ARowThatSomebodyHasDeletedSinceItWasReadCannotBeWritten) {
    ASSERT_TRUE(parts.First("id"));
    database.Execute("DELETE FROM parts WHERE id = 1");
    EXPECT_THAT(ErrorOf([&] { parts.Modify({{"stock", 0}}); }), IsFailure());
    EXPECT_EQ(At(parts.Next()), "bolt");
    EXPECT_THAT(Rows(), ElementsAre("2|bolt|10", "3|washer|20", "4|gear|40"));
}

TEST_P(Records, TheOtherKeysKeepTheirPlacesAndSeeTheWrites) {
    ASSERT_EQ(At(parts.First("stock")), "bolt");
    ASSERT_EQ(At(parts.First("id")), "nut");
    ASSERT_TRUE(parts.Seek("name", "washer"));
    parts.Delete();
    ASSERT_TRUE(parts.Seek("name", "bolt"));
    parts.Modify({{"name", "screw"}});
    parts.Add({{"name", "pin"}, {"stock", 35}});

    EXPECT_EQ(Onward(parts.Next("stock")), "nut pin gear");
    EXPECT_EQ(Onward(parts.Next("id")), "screw gear pin");
}

TEST_P(Records, ASavedPositionFollowsItsRecord) {
    ASSERT_TRUE(parts.Seek("name", "gear"));
    const int32_t modified = parts.SavePosition();
    ASSERT_EQ(At(parts.Next()), "nut");
    const int32_t deleted = parts.SavePosition();
    parts.Delete();
    ASSERT_TRUE(parts.Seek("id", 4));
    parts.Modify({{"name", "axle"}});

    parts.RestorePosition(modified);
    EXPECT_EQ(parts.Row({"id", "name"}), "4|axle");
    EXPECT_EQ(At(parts.Next("name")), "bolt");
    EXPECT_EQ(ErrorOf([&] { parts.RestorePosition(deleted); }).kind, ErrorKind::KeyNotFound);
}

TEST_P(Records, ARecordThatIsGoneIsNotWrittenInPlaceOfItsNeighbour) {
    ASSERT_TRUE(parts.First("id"));
    parts.Delete();
    parts.Delete();
    EXPECT_THAT(ErrorOf([&] { parts.Modify({{"stock", 0}}); }), HasId(ErrorId::NoCurrentRecord));

    // The commit takes the result away, so the record has to be looked for.
    ASSERT_EQ(At(parts.Next()), "bolt");
    session.Begin();
    session.Commit();
    database.Execute("DELETE FROM parts WHERE id = 2");
    EXPECT_EQ(ErrorOf([&] { parts.Modify({{"stock", 0}}); }).kind, ErrorKind::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { parts.Delete(); }).kind, ErrorKind::KeyNotFound);
    EXPECT_THAT(Rows(), ElementsAre("3|washer|20", "4|gear|40"));
}

TEST_P(Records, WithoutACurrentRecordThereIsNothingToModifyOrDelete) {
    parts.Close();
    parts.Open();
    EXPECT_THAT(ErrorOf([&] { parts.Modify({{"stock", 0}}); }), HasId(ErrorId::NoCurrentRecord));
    EXPECT_THAT(ErrorOf([&] { parts.Delete(); }), HasId(ErrorId::NoCurrentRecord));

    ASSERT_TRUE(parts.First());
    EXPECT_FALSE(parts.Interface().bDelete(parts.File(), 2, RecordAccess::Unlocked));
    EXPECT_THAT(parts.LastError(), HasId(ErrorId::RecordNumberNotSupported));
    EXPECT_EQ(Rows(), kFirstRows);
}

TEST_P(Records, ARollbackLeavesNothingAndReadingGoesOn) {
    session.Begin();
    parts.Add({{"name", "cog"}, {"note", "never seen"}});
    ASSERT_TRUE(parts.Seek("name", "nut"));
    parts.Delete();
    ASSERT_EQ(At(parts.First("name")), "bolt");
    parts.Modify({{"stock", 0}});
    EXPECT_EQ(Rows(), kFirstRows) << "others see nothing yet";
    session.Rollback();

    EXPECT_EQ(Rows(), kFirstRows);
    EXPECT_EQ(Onward(parts.Next()), "gear nut washer");
}

TEST_P(Records, ACommitKeepsTheWritesAndTheCurrentRecord) {
    ASSERT_TRUE(parts.Seek("name", "gear"));
    session.Begin();
    parts.Modify({{"stock", 41}});
    session.Commit();
    EXPECT_EQ(Rows().back(), "4|gear|41");

    parts.Modify({{"stock", 42}});
    EXPECT_EQ(Rows().back(), "4|gear|42");
    session.Begin();
    parts.Delete();
    session.Commit();
    EXPECT_EQ(Rows().size(), 3U);
    EXPECT_EQ(Onward(parts.Next()), "nut washer");
}

TEST_P(Records, ACountThatTheDatabaseRefusesIsTakenFromAFreshSelect) {
    ASSERT_TRUE(parts.Seek("name", "gear"));
    parts.Add({{"name", "cog"}});
    {
        const CScopedFault noCount(
            {.member = "Recordset.Open", .textContains = "COUNT", .times = Fault::kAlways});
        EXPECT_EQ(parts.Count(), 5);
        EXPECT_TRUE(noCount.bHasFired());

        const CScopedFault noSelect({.member = "Recordset.Open", .times = Fault::kAlways});
        EXPECT_THAT(ErrorOf([&] { parts.Count(); }), IsFailure());
    }
    EXPECT_EQ(At(parts.Next()), "nut");
}

class KeylessRecords : public OnEachRoad {};
OV_RUN_ON_EACH_ROAD(KeylessRecords);

TEST_P(KeylessRecords, AreToldApartByTheirValues) {
    database.Execute("CREATE TABLE t (a INTEGER, b VARCHAR(9) DEFAULT 'unset')");
    DataFile file(session, "t");
    file.Add({{"a", 1}, {"b", "x"}});
    file.Add({{"a", 1}, {"b", nullptr}});
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM t WHERE b = 'unset'"), "1") << "the default applies";
    file.Modify({{"b", "y"}});
    ASSERT_TRUE(file.Seek("b", "x"));
    file.Delete();
    EXPECT_THAT(database.Lines("SELECT * FROM t"), ElementsAre("1|y"));
}

}  // namespace
}  // namespace ov::test
