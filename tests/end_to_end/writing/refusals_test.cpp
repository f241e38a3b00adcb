// A write that the database refuses says why, changes nothing, and leaves the file usable.
#include "foundation/scope.h"
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

class Refusals : public OnEachRoad {
protected:
    // Ends with the proof that the refused write is not still pending.
    template <class Write>
    ModuleError Refused(Write write) {
        const std::vector<std::string> before = Rows();
        const ModuleError error = ErrorOf(write);
        EXPECT_EQ(error.table, "staff") << error.what();
        staff.Next();
        EXPECT_TRUE(staff.First("id"));
        EXPECT_EQ(Rows(), before);
        return error;
    }
    ModuleError RefusedAdd(DataFile::Assignments values) {
        return Refused([&] { staff.Add(values); });
    }
    ModuleError RefusedModify(DataFile::Assignments values) {
        EXPECT_TRUE(staff.First("id"));
        return Refused([&] { staff.Modify(values); });
    }

    std::vector<std::string> Rows() { return database.Lines("SELECT * FROM staff ORDER BY id"); }

    DataFile staff{session, CreateStaff()};

private:
    Ref<ITableDescription> CreateStaff() {
        database.Execute(
            "CREATE TABLE staff (id {identity}, badge INTEGER UNIQUE, name VARCHAR(9) NOT NULL UNIQUE,"
            " age INTEGER CHECK (age > 0), boss INTEGER, floor INTEGER, desk INTEGER, UNIQUE (floor, desk),"
            " FOREIGN KEY (boss) REFERENCES staff (id))");
        database.Execute(
            "INSERT INTO staff (badge, name, boss, floor, desk) VALUES (7, 'ada', NULL, 1, 1), (NULL, "
            "'alan', 1, 1, 2)");
        return DeclareTable("staff",
                            {{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
                             {"badge", ItemType::Int32, 0, KeyFlag::Unique},
                             {"name", ItemType::WideText, 9, KeyFlag::Unique},
                             {"age", ItemType::Int32},
                             {"boss", ItemType::Int32},
                             {"floor", ItemType::Int32},
                             {"desk", ItemType::Int32},
                             {.name = "place", .key = KeyFlag::Unique, .components = {"floor", "desk"}}});
    }
};
OV_RUN_ON_EACH_ROAD(Refusals);

TEST_P(Refusals, ADuplicateNamesItsKey) {
    constexpr ErrorKind kDuplicate = ErrorKind::DuplicateKey;
    EXPECT_THAT(RefusedAdd({{"badge", 8}, {"name", "alan"}}), IsRefusal(kDuplicate, "name"))
        << "not the empty id";
    EXPECT_THAT(RefusedAdd({{"id", 1}, {"badge", 7}, {"name", "grace"}}), IsRefusal(kDuplicate, "badge"));
    EXPECT_THAT(RefusedAdd({{"badge", 8}, {"name", "grace"}, {"floor", 1}, {"desk", 2}}),
                IsRefusal(kDuplicate, "place"));
    EXPECT_THAT(RefusedModify({{"name", "alan"}}), IsRefusal(kDuplicate, "name")) << "not its own badge";
    EXPECT_THAT(RefusedModify({{"desk", 2}}), IsRefusal(kDuplicate, "place"));
}

TEST_P(Refusals, AMissingValueNamesItsItem) {
    EXPECT_THAT(RefusedAdd({{"badge", 8}}), IsRefusal(ErrorKind::CheckViolation, "name"));
    const ModuleError error = RefusedModify({{"name", nullptr}});
    EXPECT_THAT(error, IsRefusal(ErrorKind::CheckViolation, "name"));
    EXPECT_THAT(error, HasId(ErrorId::CheckViolation));
}

TEST_P(Refusals, AForeignKeyIsAnIntegrityViolation) {
    const auto violation = IsRefusal(ErrorKind::IntegrityViolation, "");
    EXPECT_THAT(RefusedAdd({{"badge", 8}, {"name", "grace"}, {"boss", 99}}), violation);
    EXPECT_THAT(RefusedModify({{"boss", 99}}), violation);
    EXPECT_THAT(Refused([&] {
                    const ScopeExit stillThere([&] { EXPECT_FALSE(staff.bIsDeleted()); });
                    staff.Delete();
                }),
                violation);
}

// Only Oracle's message tells a check from any other constraint.
TEST_P(Refusals, ACheckIsAViolation) {
    const auto violation =
        IsRefusal(bThrough(kOracleProvider) ? ErrorKind::CheckViolation : ErrorKind::IntegrityViolation, "");
    EXPECT_THAT(RefusedAdd({{"badge", 8}, {"name", "grace"}, {"age", -1}}), violation);
    EXPECT_THAT(RefusedModify({{"age", -1}}), violation);
}

TEST_P(Refusals, TheHostKeepsItsEditsAndMayMendThem) {
    ASSERT_TRUE(staff.First("name"));
    EXPECT_THAT(ErrorOf([&] { staff.Modify({{"name", "alan"}, {"age", 36}}); }), IsFailure());
    staff.Modify({{"name", "ade"}});
    EXPECT_THAT(ErrorOf([&] { staff.Add({{"badge", 8}, {"name", "alan"}, {"age", 85}}); }), IsFailure());
    staff.Set("name", "grace");
    staff.Add();

    EXPECT_THAT(database.Lines("SELECT name, age FROM staff ORDER BY id"),
                ElementsAre("ade|36", "alan|NULL", "grace|85"));
}

TEST_P(Refusals, ReadingGoesOnFromWhereItWas) {
    ASSERT_TRUE(staff.First("name"));
    EXPECT_THAT(ErrorOf([&] { staff.Add({{"name", "alan"}}); }), IsFailure());
    ASSERT_TRUE(staff.Next());
    EXPECT_EQ(staff.Get("name").Text(), "alan");
    EXPECT_FALSE(staff.Next());
}

TEST_P(Refusals, ATransactionOutlivesOne) {
    session.Begin();
    staff.Add({{"badge", 8}, {"name", "grace"}});
    EXPECT_THAT(ErrorOf([&] {
                    staff.Add({{"badge", 9}, {"name", "grace"}});
                }),
                IsRefusal(ErrorKind::DuplicateKey, "name"));
    staff.Add({{"badge", 9}, {"name", "edsger"}});
    session.Commit();
    EXPECT_THAT(database.Lines("SELECT name FROM staff ORDER BY id"),
                ElementsAre("ada", "alan", "grace", "edsger"));
}

TEST_P(Refusals, AFieldThatIsRefusedTakesTheEarlierOnesBack) {
    const CScopedFault fault({.member = "Field.put_Value", .nth = 2});
    EXPECT_THAT(RefusedModify({{"badge", 8}, {"age", 36}}), HasId(ErrorId::SetFieldFailed));
}

TEST(OracleRefusals, AreToldApartByTheCodeInTheirMessage) {
    Workplace oracle(kOracleProvider);
    DataFile parts(oracle.session, DeclareParts(), Opening::Create);
    const std::pair<const char*, ErrorKind> cases[] = {
        {"ORA-00001", ErrorKind::DuplicateKey},
        {"ora-02299", ErrorKind::DuplicateKey},
        {"ORA-02290", ErrorKind::CheckViolation},
        {"ORA-02292", ErrorKind::IntegrityViolation},
        {"ORA-02298", ErrorKind::IntegrityViolation},
        {"ORA-02292 ORA-00001", ErrorKind::DuplicateKey},
        {"ORA-01653", ErrorKind::General},
    };
    for (const auto& [code, kind] : cases) {
        const CScopedFault fault({.member = "Recordset.Update", .errors = {{std::string(code) + ": no"}}});
        const ModuleError error = ErrorOf([&] { parts.Add({{"name", "cog"}}); });
        EXPECT_THAT(error, IsRefusal(kind, "")) << code;
        EXPECT_THAT(error.what(), HasSubstr(code));
    }
}

}  // namespace
}  // namespace ov::test
